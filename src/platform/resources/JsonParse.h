#pragma once
// Every parse of JSON text in the game (assets, preferences, save files) goes through here, so
// no text, however malformed, can end the process. The parser throws for a syntax error and also
// for a number beyond the range of a double ("1e400"); both come back as no document and a
// reason. Documents nested deeper than kMaxJsonDepth are refused too: the code that walks a
// document (merging records, writing it out) recurses once per level.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace bx {

inline constexpr int kMaxJsonDepth = 256;  // arrays and objects inside each other

// The document in text, or nullopt with the reason (what and where) in *problem.
// Document is nlohmann::ordered_json (bx::Json, keeps the authored key order) or nlohmann::json.
template <class Document>
std::optional<Document> ParseJson(std::string_view text, std::string* problem = nullptr);

extern template std::optional<nlohmann::ordered_json> ParseJson(std::string_view, std::string*);
extern template std::optional<nlohmann::json> ParseJson(std::string_view, std::string*);

}  // namespace bx
