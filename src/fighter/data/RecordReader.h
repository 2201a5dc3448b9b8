#pragma once
// Reads one JSON object of a fighter record into typed fields. A missing member keeps the
// field's default; a member of the wrong type is logged with the file and the full field path
// ("dashStateData.kiCost", "atkData[2].endTime") and keeps the default too. Members no read
// asked for are warned about by Finish (typos in content).
#include <spdlog/logger.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Resources.h"

class RecordReader {
public:
    RecordReader(const bx::Json& object, std::string_view file, std::string scope, spdlog::logger& log);

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int32_t& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, bx::Vec2& out);   // [x, y]
    bool Read(std::string_view key, bx::Vec3& out);   // [x, y] or [x, y, z]
    bool Read(std::string_view key, bx::Color& out);  // [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
    bool Read(std::string_view key, std::vector<std::string>& out);

    // An enumeration written as one of names (in value order) or as its number.
    template <class E, size_t N>
    bool ReadEnum(std::string_view key, E& out, const std::array<std::string_view, N>& names) {
        int index = -1;
        if (!ReadIndex(key, names.data(), N, index)) return false;
        out = static_cast<E>(index);
        return true;
    }

    // A nested object: null when missing; logged (and null) when not an object.
    const bx::Json* Object(std::string_view key);
    // A nested array: null when missing; logged (and null) when not an array.
    const bx::Json* Array(std::string_view key);

    // A reader for a nested value, whose messages carry the longer path.
    RecordReader Child(const bx::Json& object, std::string_view name) const;

    // Logs a problem with one field of this scope.
    void Error(std::string_view key, std::string_view problem);
    // Warns about every member that no read asked for.
    void Finish() const;

    std::string Path(std::string_view key) const;
    const std::string& file() const { return file_; }
    int errors() const { return *errors_; }

private:
    RecordReader(const bx::Json& object, std::string file, std::string scope, spdlog::logger& log,
                 std::shared_ptr<int> errors);
    const bx::Json* Find(std::string_view key);
    bool Fail(std::string_view key, std::string_view expected, const bx::Json& found);
    bool ReadIndex(std::string_view key, const std::string_view* names, size_t count, int& out);

    const bx::Json& object_;
    std::string file_;
    std::string scope_;
    spdlog::logger* log_;
    std::vector<std::string> read_;
    std::shared_ptr<int> errors_;  // shared by a reader and its children
};
