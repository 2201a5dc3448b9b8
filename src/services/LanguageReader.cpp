#include "services/LanguageReader.h"

#include <pugixml.hpp>

#include <array>
#include <cstring>

#include "platform/log/Log.h"

namespace {

spdlog::logger& langLog() {
    static spdlog::logger& logger = bx::log::Get("lang");
    return logger;
}

constexpr std::array<std::string_view, kLanguageCount> kNames{"English", "Espanol", "Portugal", "France",
                                                              "Italian"};
constexpr std::array<std::string_view, kLanguageCount> kCodes{"ENG", "ESP", "POR", "FRA", "ITA"};

// Well-formed UTF-8 without overlong forms, surrogates or code points past U+10FFFF, and without
// control characters other than tab and line breaks (they have no glyph and no place in a text).
bool IsCleanUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            if (c == 0x7F) return false;
            ++p;
            continue;
        }
        int extra = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) return false;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        if (code >= 0x80 && code < 0xA0) return false;  // C1 controls
        p += extra + 1;
    }
    return true;
}

bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > LanguageReader::kMaxKeyBytes) return false;
    for (char c : key) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::string_view LanguageName(Languages language) {
    int i = static_cast<int>(language);
    return i >= 0 && i < kLanguageCount ? kNames[i] : std::string_view("None");
}

std::string_view LanguageFileCode(Languages language) {
    int i = static_cast<int>(language);
    return i >= 0 && i < kLanguageCount ? kCodes[i] : kCodes[0];
}

Languages LanguageFromInt(int value) {
    return value >= 0 && value < kLanguageCount ? static_cast<Languages>(value) : Languages::None;
}

std::optional<LanguageReader> LanguageReader::Parse(std::string_view xml, Languages language,
                                                    std::string_view source, std::string* error) {
    std::string scratch;
    std::string& why = error ? *error : scratch;
    auto fail = [&](std::string message) -> std::optional<LanguageReader> {
        why = std::string(source) + ": " + std::move(message);
        return std::nullopt;
    };
    if (LanguageFromInt(static_cast<int>(language)) == Languages::None) return fail("no language asked for");
    if (xml.size() > kMaxFileBytes)
        return fail("file of " + std::to_string(xml.size()) + " bytes exceeds the limit of " +
                    std::to_string(kMaxFileBytes));
    if (!IsCleanUtf8(xml)) return fail("not clean UTF-8 text");

    pugi::xml_document document;
    // Default parsing knows no DTD and no entities beyond the five predefined ones and numeric
    // references, so a document cannot pull in files or expand itself.
    pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        return fail(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset) + ")");
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype) return fail("a document type declaration is not allowed");
    pugi::xml_node root = document.document_element();
    if (!root) return fail("no root element");

    const std::string name(LanguageName(language));
    pugi::xml_node element = root.child(name.c_str());  // the first of that name
    if (!element) return fail("the language element <" + name + "> does not exist");

    LanguageReader reader;
    reader.language_ = language;
    for (pugi::xml_node entry : element.children()) {
        if (entry.type() != pugi::node_element) {
            if (entry.type() == pugi::node_pcdata || entry.type() == pugi::node_cdata)
                return fail("<" + name + "> holds stray text outside an entry");
            continue;
        }
        if (reader.strings_.size() >= kMaxEntries)
            return fail("more than " + std::to_string(kMaxEntries) + " entries");
        std::string_view key = entry.attribute("name").value();
        if (!IsKey(key))
            return fail("an entry of <" + name + "> has no valid \"name\" (letters, digits, _ . -, at most " +
                        std::to_string(kMaxKeyBytes) + " bytes): '" +
                        std::string(key.substr(0, kMaxKeyBytes)) + "'");
        std::string text;
        for (pugi::xml_node part : entry.children()) {
            if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
                return fail("entry " + std::string(key) + " holds something other than text");
            text += part.value();
        }
        if (text.size() > kMaxTextBytes)
            return fail("entry " + std::string(key) + " is longer than " + std::to_string(kMaxTextBytes) +
                        " bytes");
        // A character reference can name what the raw bytes could not hold (past U+10FFFF, a
        // surrogate): the text is checked again once the references are read.
        if (!IsCleanUtf8(text))
            return fail("entry " + std::string(key) + " holds a character reference that is no character");
        // Entries from several branches merge line by line, so a key may arrive twice: the first
        // stays. The same text twice is harmless; two different texts are named (and the
        // language test fails on them).
        auto [it, added] =
            reader.strings_.try_emplace(std::string(key), std::move(text));  // text kept when not added
        if (!added && it->second != text)
            langLog().warn("{}: entry {} of <{}> appears twice with different texts; the first is used",
                           source, key, name);
    }
    return reader;
}

const std::string* LanguageReader::Find(std::string_view key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? nullptr : &it->second;
}

const std::string& LanguageReader::getString(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    if (reported_.emplace(key).second)
        langLog().error("This string is not present in the XML file where you're reading: {}", key);
    return Empty();
}
