#pragma once
// A read-only table of records of one type, keyed by one of the record's fields. The record's
// position in the list is its index everywhere in the game.
//
// A record type provides:
//   static TRecord FromJson(const Orvelkit::Json&, Orvelkit::JsonReader&);
//   static KeyField FindKeyField(std::string_view name);   // null when no such key field
#include "flow/TableKey.h"
#include "framework/JsonReader.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

template <class TRecord>
class BNDataTable {
public:
    using KeyField = TableKey (*)(const TRecord&);

    std::vector<TRecord> records;  // in authored order
    std::string primaryKeyName;    // the record field that is the key

    virtual ~BNDataTable() = default;

    // The first record, in list order, whose key equals value; null when none does.
    const TRecord* GetRecord(const TableKey& value) const {
        int i = -1;
        try {
            i = NormalSearch(0, static_cast<int>(records.size()), value);
        } catch (const std::exception& e) {
            bx::log::Get("data").error("table keyed by '{}': {}", primaryKeyName, e.what());
        }
        return i >= 0 ? &records[static_cast<size_t>(i)] : nullptr;
    }
    const TRecord* GetRecord(int value) const { return GetRecord(TableKey{int64_t{value}}); }

    // Every record around one binary-search match whose key equals value: the matches before
    // it from nearest to farthest, then the match and those after it. Needs sorted keys.
    // Null when the search finds none.
    std::optional<std::vector<const TRecord*>> GetRecords(const TableKey& value) const {
        const int count = static_cast<int>(records.size());
        int i = -1;
        try {
            i = BinarySearch(0, count, value);
        } catch (const std::exception& e) {
            bx::log::Get("data").error("table keyed by '{}': {}", primaryKeyName, e.what());
        }
        if (i < 0) return std::nullopt;
        std::vector<const TRecord*> found;
        for (int j = i - 1; j >= 0 && Matches(j, value); --j) found.push_back(&records[size_t(j)]);
        found.push_back(&records[size_t(i)]);
        for (int j = i + 1; j < count && Matches(j, value); ++j) found.push_back(&records[size_t(j)]);
        return found;
    }
    std::optional<std::vector<const TRecord*>> GetRecords(int value) const {
        return GetRecords(TableKey{int64_t{value}});
    }

    // Standard binary search over the sorted range [index, index + length): the position of a
    // match, or the bitwise complement of where value would be inserted.
    int BinarySearch(int index, int length, const TableKey& value) const {
        if (index < 0) throw std::out_of_range("index is less than the lower bound of array.");
        if (length < 0) throw std::out_of_range("Value has to be >= 0.");
        if (static_cast<long long>(index) + length > static_cast<long long>(records.size())) {
            throw std::invalid_argument("index and length do not specify a valid range in array.");
        }
        int lo = index;
        int hi = index + length - 1;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            const int c = Compare(mid, value);
            if (c == 0) return mid;
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return ~lo;
    }

    // Linear search from index while below length (kept within the list); -1 when none.
    int NormalSearch(int index, int length, const TableKey& value) const {
        const int end = std::min(length, static_cast<int>(records.size()));
        const KeyField key = KeyInfo();
        for (int i = std::max(index, 0); i < end; ++i) {
            if (KeysEqual(key(records[size_t(i)]), value)) return i;
        }
        return -1;
    }

    // Fills the table from {"primaryKeyName": "...", "records": [...]}; false (logged, naming
    // file) when the asset is not a table. A malformed record keeps its place with defaults so
    // the indexes of the records after it do not move.
    bool FromJson(const Orvelkit::Json& json, std::string_view file) {
        auto& log = bx::log::Get("data");
        if (!json.is_object()) {
            log.error("{}: not a table (expected an object with 'primaryKeyName' and 'records')", file);
            return false;
        }
        auto name = json.find("primaryKeyName");
        if (name == json.end() || !name->is_string()) {
            log.error("{}: field 'primaryKeyName' is missing or not a string", file);
            return false;
        }
        auto rows = json.find("records");
        if (rows == json.end() || !rows->is_array()) {
            log.error("{}: field 'records' is missing or not an array", file);
            return false;
        }
        primaryKeyName = name->get<std::string>();
        primaryKeyInfo = nullptr;
        if (!TRecord::FindKeyField(primaryKeyName)) {
            log.error("{}: field 'primaryKeyName' names '{}', which is not a key field of the records", file,
                      primaryKeyName);
            return false;
        }
        Orvelkit::JsonReader reader(file, log);
        records.clear();
        records.reserve(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            reader.SetScope("records[" + std::to_string(i) + "]");
            const auto& row = (*rows)[i];
            if (!row.is_object()) {
                reader.Error("", "is not an object; a record of defaults takes its place");
                records.emplace_back();
                continue;
            }
            records.push_back(TRecord::FromJson(row, reader));
        }
        return true;
    }

private:
    KeyField KeyInfo() const {
        if (!primaryKeyInfo) primaryKeyInfo = TRecord::FindKeyField(primaryKeyName);
        if (!primaryKeyInfo) throw std::runtime_error("Comparing threw an exception.");
        return primaryKeyInfo;
    }

    int Compare(int position, const TableKey& value) const {
        const KeyField key = KeyInfo();
        try {
            return CompareKeys(key(records[size_t(position)]), value);
        } catch (const std::invalid_argument&) {
            throw std::runtime_error("Comparing threw an exception.");
        }
    }

    bool Matches(int position, const TableKey& value) const {
        return KeysEqual(KeyInfo()(records[size_t(position)]), value);
    }

    mutable KeyField primaryKeyInfo = nullptr;  // looked up on the first search, then kept
};
