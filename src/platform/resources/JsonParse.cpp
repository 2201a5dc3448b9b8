#include "platform/resources/JsonParse.h"

#include <algorithm>

namespace bx {
namespace {

// The deepest nesting of arrays and objects outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxJsonDepth) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

template <class Document>
std::optional<Document> ParseJson(std::string_view text, std::string* problem) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        if (problem) *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Document::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error (syntax) and out_of_range (a number too large for a double) alike.
        if (problem) *problem = e.what();
    }
    return std::nullopt;
}

template std::optional<nlohmann::ordered_json> ParseJson(std::string_view, std::string*);
template std::optional<nlohmann::json> ParseJson(std::string_view, std::string*);

}  // namespace bx
