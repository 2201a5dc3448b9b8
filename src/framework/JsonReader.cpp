/*
 * Turns members of JSON records into typed values for the loaders. Each Read looks the member up
 * with Find and reports a mismatch through Fail, which adds any fallback text set by Required and
 * passes the message to Error for counting and logging. A false return from Read alone doesn't
 * tell missing from mistyped.
 */
#include "framework/JsonReader.h"

#include "platform/templates/FieldReader.h"

namespace Orvelkit {

// The pointer leads into object and is good only while that object lives unchanged. A value that
// is no object counts as having no members, while a member holding null is found and then fails
// the type check.
const Json* JsonReader::Find(const Json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void JsonReader::Error(std::string_view key, std::string_view problem) {
    ++errors_;
    if (scope_.empty()) {
        log_.error("{}: field '{}' {}", file_, key, problem);
    } else {
        log_.error("{}: field '{}.{}' {}", file_, scope_, key, problem);
    }
}

void JsonReader::Fail(std::string_view key, std::string_view expected, const Json& found) {
    std::string shown = found.dump();
    // A whole nested table could otherwise land in one log line; 40 bytes are kept.
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    Error(key, fmt::format("should be {} but is {}; {}", expected, shown,
                           instead_.empty() ? std::string_view("the default is kept") : instead_));
}

bool JsonReader::Read(const Json& object, std::string_view key, int& out) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (bx::NumberAsInt(*value, out)) return true;
    Fail(key, "a 32-bit integer", *value);
    return false;
}

bool JsonReader::Read(const Json& object, std::string_view key, float& out) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (bx::NumberAsFloat(*value, out)) return true;
    Fail(key, "a number within a float's range", *value);
    return false;
}

bool JsonReader::Read(const Json& object, std::string_view key, bool& out) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (value->is_boolean()) {
        out = value->get<bool>();
        return true;
    }
    Fail(key, "true or false", *value);
    return false;
}

bool JsonReader::Read(const Json& object, std::string_view key, std::string& out) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (value->is_string()) {
        out = value->get<std::string>();
        return true;
    }
    Fail(key, "a string", *value);
    return false;
}

bool JsonReader::Read(const Json& object, std::string_view key, std::vector<std::string>& out) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (value->is_array()) {
        // Items gather in a local list so that a bad one halfway leaves out untouched. An empty
        // array is valid and empties out.
        std::vector<std::string> items;
        items.reserve(value->size());
        bool allStrings = true;
        for (const auto& item : *value) {
            if (!item.is_string()) {
                allStrings = false;
                break;
            }
            items.push_back(item.get<std::string>());
        }
        if (allStrings) {
            out = std::move(items);
            return true;
        }
    }
    Fail(key, "an array of strings", *value);
    return false;
}

}  // namespace Orvelkit
