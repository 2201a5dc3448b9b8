#pragma once
// The language file reader's fuzz property, shared by the fuzz target and the corpus replay:
// whatever the bytes, reading them as any language either refuses them with a reason or gives a
// table whose every key and text keeps the limits, and that table written out in the file format
// reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/LanguageReader.h"

namespace fuzz {

inline std::string EscapeXml(std::string_view text) {
    std::string out;
    // Text of white space alone is dropped by the parser unless written as references.
    if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        for (char c : text) out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        return out;
    }
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // Control characters (a carriage return would be normalised, the others are not
                // allowed as written) go back as the references they came in as.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

inline bool LanguageFileInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto id = static_cast<Languages>(i);
        std::string error;
        auto reader = LanguageReader::Parse(xml, id, "fuzz.xml", &error);
        if (!reader) {
            if (error.empty()) return false;  // a refusal always says why
            continue;
        }
        if (reader->XML_Strings().size() > LanguageReader::kMaxEntries) return false;
        std::string again = "<R><" + std::string(LanguageName(id)) + ">";
        for (const auto& [key, text] : reader->XML_Strings()) {
            if (key.empty() || key.size() > LanguageReader::kMaxKeyBytes) return false;
            if (text.size() > LanguageReader::kMaxTextBytes) return false;
            again += "<string name=\"" + key + "\">" + EscapeXml(text) + "</string>";
        }
        again += "</" + std::string(LanguageName(id)) + "></R>";
        auto reread = LanguageReader::Parse(again, id, "fuzz-again.xml", &error);
        if (!reread || reread->XML_Strings() != reader->XML_Strings()) return false;
    }
    return true;
}

}  // namespace fuzz
