#pragma once
// Reads a component's fields from its JSON in a template. A missing field keeps the component's
// default; a field of the wrong type is logged with the file and the field and keeps the default.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Resources.h"

namespace bx {

class FieldReader {
public:
    // where names the place in the file, e.g. "PLAYER/BODY/BoxCollider". With quiet, nothing is
    // logged (templates validate once when loaded, then instantiate quietly).
    FieldReader(const Json& fields, std::string_view file, std::string_view where, bool quiet = false);

    bool Has(std::string_view key) const;
    // Each returns true when the field was present and of the right type.
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vec2& out);   // [x, y]
    bool Read(std::string_view key, Vec3& out);   // [x, y] or [x, y, z]
    bool Read(std::string_view key, Color& out);  // [r, g, b(, a)] in 0..1, or "#RRGGBB(AA)"
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<int>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    // Physics layers: a bit mask, or a list of layer numbers 0..31. A malformed field is logged
    // and out stays as it was.
    bool ReadLayerMask(std::string_view key, uint32_t& out);

    // A symbolic name from a fixed list ("additive" -> Blend::Additive).
    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!Has(key)) return false;
        if (!Read(key, text)) return false;
        for (auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return true;
            }
        }
        Error(key, "'" + text + "' is not one of the allowed names");
        return false;
    }

    // The raw JSON of a field for structured values (null when missing); marks it as read.
    const Json* Raw(std::string_view key);

    // Logs an error about a field: "<file>: <where>.<key>: <message>".
    void Error(std::string_view key, std::string_view message) const;
    // Warns about fields no Read asked for (typos in content).
    void ReportUnread() const;

    std::string_view file() const { return file_; }
    std::string_view where() const { return where_; }
    bool quiet() const { return quiet_; }

private:
    const Json* Find(std::string_view key);

    const Json& fields_;
    std::string file_;
    std::string where_;
    bool quiet_;
    std::vector<std::string> read_;
};

// Parses the colour forms FieldReader accepts; false when malformed.
bool ParseColor(const Json& value, Color& out);

// A JSON number as a float or a 32-bit int, for every reader of authored fields; false when it
// is not such a number or lies beyond the type's range (a float would become infinite, an int
// would wrap), so out stays as it was.
bool NumberAsFloat(const Json& value, float& out);
bool NumberAsInt(const Json& value, int& out);

}  // namespace bx
