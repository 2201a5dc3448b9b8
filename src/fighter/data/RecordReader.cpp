/*
 * Reads the members of one JSON object into typed values and logs what does not fit. Each typed
 * read looks its member up through Find, which also notes the key as asked for, then checks the
 * value and passes a bad one to Fail. Finish compares those notes with the object's members, so it
 * belongs after the last read. A reader made by Child adds to its parent's error count but keeps
 * its own notes, so it needs a Finish of its own.
 */
#include "fighter/data/RecordReader.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/templates/FieldReader.h"

namespace {
// An array of minSize..maxSize numbers, each within a float's range.
bool AllNumbers(const bx::Json& value, size_t minSize, size_t maxSize) {
    // The size is settled before the elements are looked at, so a caller that gets true may index
    // the first minSize elements without another check.
    if (!value.is_array() || value.size() < minSize || value.size() > maxSize) return false;
    // NumberAsFloat needs a place to write its result; only its verdict counts here.
    float unused = 0;
    return std::all_of(value.begin(), value.end(),
                       [&](const bx::Json& v) { return bx::NumberAsFloat(v, unused); });
}
}  // namespace

// Starts a fresh error count at zero. The object is held by reference, not copied, so it must
// outlive this reader.
RecordReader::RecordReader(const bx::Json& object, std::string_view file, std::string scope,
                           spdlog::logger& log)
    : RecordReader(object, std::string(file), std::move(scope), log, std::make_shared<int>(0)) {}

RecordReader::RecordReader(const bx::Json& object, std::string file, std::string scope, spdlog::logger& log,
                           std::shared_ptr<int> errors)
    : object_(object),
      file_(std::move(file)),
      scope_(std::move(scope)),
      log_(&log),
      errors_(std::move(errors)) {}

// Passing errors_ on is what makes a problem deep inside a record show up in the errors() of the
// outermost reader.
RecordReader RecordReader::Child(const bx::Json& object, std::string_view name) const {
    return RecordReader(object, file_, Path(name), *log_, errors_);
}

// Builds the path shown in messages. A key that starts with '[' is an array element and joins
// without a dot: scope "atkData" and key "[2]" give "atkData[2]", and "endTime" below that gives
// "atkData[2].endTime".
std::string RecordReader::Path(std::string_view key) const {
    if (scope_.empty()) return std::string(key);
    if (!key.empty() && key.front() == '[') return scope_ + std::string(key);
    return scope_ + "." + std::string(key);
}

// Null both for an absent key and for a value that is not an object. The key is noted before its
// type is checked, so a field that Fail reports is not warned about again by Finish. The pointer
// leads into the document itself.
const bx::Json* RecordReader::Find(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

void RecordReader::Error(std::string_view key, std::string_view problem) {
    ++*errors_;
    log_->error("{}: field '{}' {}", file_, Path(key), problem);
}

// The result is always false, so a read can log and give up in one return statement.
bool RecordReader::Fail(std::string_view key, std::string_view expected, const bx::Json& found) {
    std::string shown = found.dump();
    // Keeps a large nested value from flooding the log: text longer than 40 characters is cut
    // there and gets three dots.
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    Error(key, "should be " + std::string(expected) + " but is " + shown + "; the default is kept");
    return false;
}

void RecordReader::Finish() const {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) {
            log_->warn("{}: field '{}' is not a field of this record; ignored", file_, Path(it.key()));
        }
    }
}

bool RecordReader::Read(std::string_view key, bool& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(key, "true or false", *v);
    out = v->get<bool>();
    return true;
}

bool RecordReader::Read(std::string_view key, int32_t& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (bx::NumberAsInt(*v, out)) return true;
    return Fail(key, "a 32-bit whole number", *v);
}

bool RecordReader::Read(std::string_view key, float& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    // Type and range are tested apart so that the log tells a text from a number such as 1e300,
    // which is a number but does not fit a float.
    if (!v->is_number()) return Fail(key, "a number", *v);
    if (!bx::NumberAsFloat(*v, out)) return Fail(key, "a number within the float range", *v);
    return true;
}

bool RecordReader::Read(std::string_view key, std::string& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (!v->is_string()) return Fail(key, "a text", *v);
    out = v->get<std::string>();
    return true;
}

bool RecordReader::Read(std::string_view key, bx::Vec2& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (!AllNumbers(*v, 2, 2)) return Fail(key, "[x, y]", *v);
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool RecordReader::Read(std::string_view key, bx::Vec3& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (!AllNumbers(*v, 2, 3)) return Fail(key, "[x, y] or [x, y, z]", *v);
    // The size test let two or three numbers through, so z is read only when present: [3, 4]
    // becomes (3, 4, 0).
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f};
    return true;
}

bool RecordReader::Read(std::string_view key, bx::Color& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    // Parsed into a local first, so a failed parse cannot leave a half-written colour in out.
    bx::Color c;
    if (!bx::ParseColor(*v, c)) return Fail(key, "[r, g, b, a] in 0..1 or \"#RRGGBB\"", *v);
    out = c;
    return true;
}

bool RecordReader::Read(std::string_view key, std::vector<std::string>& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    // The whole array is checked before out is cleared, so one wrong element leaves the earlier
    // list intact. An empty array passes and empties the list.
    const bool ok =
        v->is_array() && std::all_of(v->begin(), v->end(), [](const bx::Json& e) { return e.is_string(); });
    if (!ok) return Fail(key, "an array of texts", *v);
    out.clear();
    for (const auto& e : *v) out.push_back(e.get<std::string>());
    return true;
}

// Text must match a name exactly, and its position becomes the value; a whole number must lie in
// 0..count-1. With three names, 2 is accepted and 3 is refused. Whatever matches neither way falls
// through to the message that lists the names.
bool RecordReader::ReadIndex(std::string_view key, const std::string_view* names, size_t count, int& out) {
    const bx::Json* v = Find(key);
    if (!v) return false;
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i) {
            if (names[i] == text) {
                out = static_cast<int>(i);
                return true;
            }
        }
    } else if (v->is_number_integer()) {
        // Read wide and narrowed only after the range test, so a huge number cannot wrap into a
        // valid index.
        const auto n = v->get<long long>();
        if (n >= 0 && n < static_cast<long long>(count)) {
            out = static_cast<int>(n);
            return true;
        }
    }
    std::string expected = "one of ";
    for (size_t i = 0; i < count; ++i) {
        if (i) expected += ", ";
        expected += names[i];
    }
    return Fail(key, expected, *v);
}

const bx::Json* RecordReader::Object(std::string_view key) {
    const bx::Json* v = Find(key);
    if (!v) return nullptr;
    // The comma operator logs through Fail, drops its false and returns null.
    if (!v->is_object()) return Fail(key, "an object", *v), nullptr;
    return v;
}

const bx::Json* RecordReader::Array(std::string_view key) {
    const bx::Json* v = Find(key);
    if (!v) return nullptr;
    if (!v->is_array()) return Fail(key, "an array", *v), nullptr;
    return v;
}
