#pragma once
// Reads members of JSON records into typed fields. A missing member keeps the field's default;
// a member of the wrong type is logged with the file and the field and also keeps the default.
// A required member (Require) is logged when missing too, saying what is used instead: the
// caller gives the field a safe default before, or after a false return.
#include <spdlog/logger.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvelkit {

using Json = nlohmann::ordered_json;

class JsonReader {
public:
    JsonReader(std::string_view file, spdlog::logger& log) : file_(file), log_(log) {}

    // Prefix for the field names in messages, e.g. "records[3]".
    void SetScope(std::string scope) { scope_ = std::move(scope); }
    const std::string& file() const { return file_; }
    int errors() const { return errors_; }

    bool Read(const Json& object, std::string_view key, int& out);
    bool Read(const Json& object, std::string_view key, float& out);
    bool Read(const Json& object, std::string_view key, bool& out);
    bool Read(const Json& object, std::string_view key, std::string& out);
    bool Read(const Json& object, std::string_view key, std::vector<std::string>& out);

    // An enumeration stored as its number, or (parse given) as its name.
    template <class E>
    bool ReadEnum(const Json& object, std::string_view key, E& out, int count,
                  std::optional<E> (*parse)(std::string_view) = nullptr) {
        const Json* value = Find(object, key);
        if (!value) return false;
        if (value->is_string() && parse) {
            if (auto parsed = parse(value->get_ref<const std::string&>())) {
                out = *parsed;
                return true;
            }
        } else if (value->is_number_integer()) {
            const auto number = value->get<long long>();
            if (number >= 0 && number < count) {
                out = static_cast<E>(number);
                return true;
            }
        }
        Fail(key, "a known value", *value);
        return false;
    }

    // A member the record cannot do without: false (logged, with instead, e.g. "the fighter is
    // not for sale") when missing or mistyped; out is left as it was.
    template <class T>
    bool Require(const Json& object, std::string_view key, T& out, std::string_view instead) {
        return Required(object, key, instead, [&] { return Read(object, key, out); });
    }
    template <class E>
    bool RequireEnum(const Json& object, std::string_view key, E& out, int count,
                     std::optional<E> (*parse)(std::string_view), std::string_view instead) {
        return Required(object, key, instead, [&] { return ReadEnum(object, key, out, count, parse); });
    }

    // Logs a problem with one field of the current scope.
    void Error(std::string_view key, std::string_view problem);

private:
    template <class ReadFn>
    bool Required(const Json& object, std::string_view key, std::string_view instead, ReadFn read) {
        if (!Find(object, key)) {
            Error(key, fmt::format("is missing; {}", instead));
            return false;
        }
        instead_ = instead;
        const bool ok = read();
        instead_ = {};
        return ok;
    }
    const Json* Find(const Json& object, std::string_view key) const;
    void Fail(std::string_view key, std::string_view expected, const Json& found);

    std::string file_;
    spdlog::logger& log_;
    std::string scope_;
    std::string_view instead_;  // what a required field that fails uses, while it is read
    int errors_ = 0;
};

}  // namespace Orvelkit
