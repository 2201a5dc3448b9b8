/*
 * Turns authored JSON values into C++ values, checking kind, size and range before the target is
 * written. Each typed read looks its key up through Find, which also records the key as asked for;
 * ReportUnread later compares that record with the object's keys to spot typos. It must therefore
 * run after the component has done all its reads. On a fault the read logs through Error, returns
 * false and leaves the caller's value alone, and a quiet reader behaves the same without logging
 * or recording.
 */
#include "platform/templates/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& dataLog() {
    static spdlog::logger& log = log::Get("data");
    return log;
}

bool ParseHexColor(std::string_view text, Color& out) {
    // Only "#RRGGBB" and "#RRGGBBAA" pass; the short form "#FFF" is refused. Two digits make one
    // channel: "#FF8000" gives 255, 128, 0, and alpha stays at its preset 255, so the result is
    // about (1, 0.5, 0, 1).
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        v[i] = byte;
    }
    // Written only after every digit has passed, so a bad last digit leaves out as it was.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// An array of minSize..maxSize numbers, each within a float's range.
bool AllNumbers(const Json& value, size_t minSize, size_t maxSize) {
    if (!value.is_array() || value.size() < minSize || value.size() > maxSize) return false;
    // NumberAsFloat is used here only as a range test. Callers can then use get<float>() on the
    // elements without getting an infinity.
    float unused = 0;
    return std::all_of(value.begin(), value.end(), [&](const Json& v) { return NumberAsFloat(v, unused); });
}
}  // namespace

bool NumberAsFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // The negated comparison refuses NaN too, since any comparison with NaN is false. 1e39 fits a
    // double but not a float, so it stops here.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool NumberAsInt(const Json& value, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Unsigned values are tested first, in their own type: read as int64_t, a huge one would wrap
    // to a negative number. 3000000000 is above 2147483647 and is refused here, while -5 is held
    // as signed and goes to the other branch. 2.0 is held as a float and is refused there.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(kMax)) return false;
    } else if (!value.is_number_integer() || value.get<int64_t>() < kMin || value.get<int64_t>() > kMax) {
        return false;
    }
    out = static_cast<int>(value.get<int64_t>());
    return true;
}

bool ParseColor(const Json& value, Color& out) {
    if (value.is_string()) return ParseHexColor(value.get_ref<const std::string&>(), out);
    if (!AllNumbers(value, 3, 4)) return false;
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() > 3 ? value[3].get<float>() : 1.0f};
    return true;
}

// The JSON is kept by reference, so it must outlive the reader and the pointers Find and Raw
// return. The two names are copied.
FieldReader::FieldReader(const Json& fields, std::string_view file, std::string_view where, bool quiet)
    : fields_(fields), file_(file), where_(where), quiet_(quiet) {}

// Does not mark the key as read: a field that is only tested with Has is still reported by
// ReportUnread.
bool FieldReader::Has(std::string_view key) const {
    return fields_.is_object() && fields_.find(key) != fields_.end();
}

const Json* FieldReader::Find(std::string_view key) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    // Recorded before the type is checked, so a mistyped field gets its error but not an "unknown
    // field" warning as well. Quiet readers skip this because ReportUnread does nothing for them.
    if (!quiet_ && std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

const Json* FieldReader::Raw(std::string_view key) {
    return Find(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) const {
    if (quiet_) return;
    dataLog().error("{}: {}.{}: {}", file_, where_, key, message);
}

void FieldReader::ReportUnread() const {
    if (quiet_ || !fields_.is_object()) return;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        // "type" picks the factory and is read by the template compiler, so no component asks for
        // it.
        if (it.key() == "type") continue;
        // A component that reads a field only under some condition gets this warning when the
        // condition is false. Ask for such fields in any case.
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) {
            dataLog().warn("{}: {}.{}: unknown field, ignored", file_, where_, it.key());
        }
    }
}

bool FieldReader::Read(std::string_view key, bool& out) {
    const Json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) return Error(key, "expected true or false"), false;
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
    const Json* v = Find(key);
    if (!v) return false;
    // Kind and range are tested apart so that each gets its own message: 2.5 and 2.0 are not whole
    // numbers, 3000000000 is one but too large.
    if (!v->is_number_integer()) return Error(key, "expected a whole number"), false;
    if (!NumberAsInt(*v, out)) return Error(key, "beyond the range of a 32-bit whole number"), false;
    return true;
}

bool FieldReader::Read(std::string_view key, float& out) {
    const Json* v = Find(key);
    if (!v) return false;
    if (!v->is_number()) return Error(key, "expected a number"), false;
    if (!NumberAsFloat(*v, out)) return Error(key, "beyond the range of a float"), false;
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return false;
    if (!v->is_string()) return Error(key, "expected a text"), false;
    out = v->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view key, Vec2& out) {
    const Json* v = Find(key);
    if (!v) return false;
    if (!AllNumbers(*v, 2, 2)) return Error(key, "expected [x, y] within a float's range"), false;
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool FieldReader::Read(std::string_view key, Vec3& out) {
    const Json* v = Find(key);
    if (!v) return false;
    if (!AllNumbers(*v, 2, 3))
        return Error(key, "expected [x, y] or [x, y, z] within a float's range"), false;
    // Two numbers give z = 0, which suits a position; the template compiler corrects this for a
    // scale.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f};
    return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
    const Json* v = Find(key);
    if (!v) return false;
    Color c;
    if (!ParseColor(*v, c)) return Error(key, "expected [r, g, b, a] in 0..1 or \"#RRGGBB\""), false;
    out = c;
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
    const Json* v = Find(key);
    if (!v) return false;
    // An empty array is valid and empties out, replacing the default. The whole array is checked
    // before clear(), so one bad element keeps the old list.
    if (!AllNumbers(*v, 0, SIZE_MAX))
        return Error(key, "expected an array of numbers within a float's range"), false;
    out.clear();
    for (auto& e : *v) out.push_back(e.get<float>());
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<int>& out) {
    const Json* v = Find(key);
    if (!v) return false;
    int unused = 0;
    bool ok = v->is_array() &&
              std::all_of(v->begin(), v->end(), [&](const Json& e) { return NumberAsInt(e, unused); });
    if (!ok) return Error(key, "expected an array of whole numbers"), false;
    out.clear();
    for (auto& e : *v) out.push_back(e.get<int>());
    return true;
}

bool FieldReader::ReadLayerMask(std::string_view key, uint32_t& out) {
    const Json* v = Find(key);
    if (!v) return false;
    // A plain number is taken as the finished mask: 9 means layers 0 and 3. A negative number is
    // not unsigned and ends in the error below.
    if (v->is_number_unsigned()) {
        if (v->get<uint64_t>() > 0xFFFFFFFFu)
            return Error(key, "the bit mask has more than 32 layers"), false;
        out = v->get<uint32_t>();
        return true;
    }
    if (!v->is_array()) return Error(key, "expected a layer bit mask or a list of layers"), false;
    // Collected in a local so that a bad entry late in the list leaves out untouched. [0, 3] gives
    // 1 | 8 = 9, a repeated layer changes nothing, and an empty list gives 0.
    uint32_t bits = 0;
    for (const Json& layer : *v) {
        if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31)
            return Error(key, "layers should be whole numbers from 0 to 31"), false;
        // The range test above matters for the shift: moving a 32-bit value by 32 or more, or by a
        // negative count, is undefined. The unsigned 1u lets layer 31 use the top bit.
        bits |= 1u << layer.get<int>();
    }
    out = bits;
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    const Json* v = Find(key);
    if (!v) return false;
    bool ok = v->is_array() && std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); });
    if (!ok) return Error(key, "expected an array of texts"), false;
    out.clear();
    for (auto& e : *v) out.push_back(e.get<std::string>());
    return true;
}

}  // namespace bx
