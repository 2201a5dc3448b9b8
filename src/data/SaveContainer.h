#pragma once
// The save file's container: entry names in "_keys" and each entry's record, a JSON text, at the
// same index of "_values". Written compactly, entries in registration order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvelkit {

struct SaveContainer {
    std::vector<std::string> keys;
    std::vector<std::optional<std::string>> values;  // same length as keys once parsed; null: no record

    // Sets the record of an entry, replacing an existing one in place.
    void Set(std::string_view key, std::string value);
    // The record of an entry; null when the entry is absent or has a null value.
    const std::string* Find(std::string_view key) const;
    bool empty() const { return keys.empty(); }

    std::string ToJson() const;
    // Null, with the reason in error, when text is not a container: not JSON, not an object, or
    // "_keys"/"_values" not arrays of strings. "{}" is a valid empty container. A "_values"
    // shorter than "_keys" leaves the unmatched entries null.
    static std::optional<SaveContainer> Parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const SaveContainer&) const = default;
};

}  // namespace Orvelkit
