#pragma once
// The value of a table's key field, and the ordering searches use.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

using TableKey = std::variant<int64_t, std::string>;

// Negative, zero or positive like a compare-to operation. Keys of different kinds cannot be
// ordered: that throws, as a comparer of mismatched values would.
inline int CompareKeys(const TableKey& a, const TableKey& b) {
    if (a.index() != b.index()) throw std::invalid_argument("keys of different kinds");
    if (const auto* number = std::get_if<int64_t>(&a)) {
        const int64_t other = std::get<int64_t>(b);
        return *number < other ? -1 : (*number > other ? 1 : 0);
    }
    const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

inline bool KeysEqual(const TableKey& a, const TableKey& b) {
    return a.index() == b.index() && a == b;
}
