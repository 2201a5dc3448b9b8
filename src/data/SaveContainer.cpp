/*
 * Converts between the container in memory and its JSON text, keeping keys and values as two
 * parallel lists matched by index. Parse checks the whole structure before it returns a container,
 * and the records themselves stay opaque strings that are not parsed here. Set and Find search
 * linearly, so the first entry of a given name is the one that counts.
 */
#include "data/SaveContainer.h"

#include "platform/resources/JsonParse.h"

#include <nlohmann/json.hpp>

namespace Orvelkit {
namespace {

using Json = nlohmann::ordered_json;

// Lets each check in Parse report and return in one statement; error may be null when the caller
// does not want the reason.
std::optional<SaveContainer> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

void SaveContainer::Set(std::string_view key, std::string value) {
    // The members are public, so values can be shorter than keys. Padding first keeps an appended
    // value at its key's index: with 3 keys and 1 value, the new pair lands at index 3 in both
    // lists.
    values.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            values[i] = std::move(value);
            return;
        }
    }
    keys.emplace_back(key);
    values.emplace_back(std::move(value));
}

const std::string* SaveContainer::Find(std::string_view key) const {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return i < values.size() && values[i] ? &*values[i] : nullptr;
    }
    return nullptr;
}

std::string SaveContainer::ToJson() const {
    Json json = Json::object();
    json["_keys"] = keys;
    Json list = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i < values.size() && values[i]) {
            list.push_back(*values[i]);
        } else {
            list.push_back(nullptr);
        }
    }
    json["_values"] = std::move(list);
    // No indentation, and text outside ASCII is written as it is. The replace handler substitutes
    // invalid UTF-8, where the default handler would throw and stop the save.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveContainer> SaveContainer::Parse(std::string_view text, std::string* error) {
    auto parsed = bx::ParseJson<Json>(text);
    if (!parsed) return Fail(error, "not valid JSON");
    const Json& json = *parsed;
    if (!json.is_object()) return Fail(error, "not a JSON object");
    SaveContainer container;
    if (auto keys = json.find("_keys"); keys != json.end() && !keys->is_null()) {
        if (!keys->is_array()) return Fail(error, "'_keys' is not an array");
        for (const auto& key : *keys) {
            if (!key.is_string()) return Fail(error, "'_keys' holds a value that is not a string");
            container.keys.push_back(key.get<std::string>());
        }
    }
    // Sizing by the keys gives every entry a slot: three keys with one value leave the last two
    // null.
    container.values.resize(container.keys.size());
    if (auto values = json.find("_values"); values != json.end() && !values->is_null()) {
        if (!values->is_array()) return Fail(error, "'_values' is not an array");
        for (size_t i = 0; i < values->size(); ++i) {
            const auto& value = (*values)[i];
            if (!value.is_string() && !value.is_null()) {
                return Fail(error, "'_values' holds a value that is not a string");
            }
            // Values beyond the last key are dropped, though they have passed the type check
            // above.
            if (i < container.keys.size() && value.is_string())
                container.values[i] = value.get<std::string>();
        }
    }
    return container;
}

}  // namespace Orvelkit
