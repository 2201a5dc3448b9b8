// The one JSON parse of the game: malformed text of any kind gives no document and a reason.
#include "platform/resources/JsonParse.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace bx {
namespace {

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonParse, MalformedTextGivesNoDocumentAndNamesTheReason) {
    struct Case {
        std::string text;
        const char* reason;  // fragment of the problem
    };
    const Case cases[] = {
        {R"({"hp": )", "parse_error"},
        {R"({"maxHP": 1e400})", "1e400"},
        {R"([-1e400])", "-1e400"},
        {"", "parse_error"},
        {Nested(kMaxJsonDepth + 1), "nested deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string problem;
        EXPECT_FALSE(ParseJson<Json>(c.text, &problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_FALSE(ParseJson<nlohmann::json>(c.text));
    }
}

TEST(JsonParse, WellFormedTextParsesWhateverItsStringsHold) {
    EXPECT_TRUE(ParseJson<Json>(Nested(kMaxJsonDepth)));
    // Brackets and escaped quotes inside strings are not nesting.
    const std::string text = R"({"a": "[[[[\"{{{{", "b": 1.7e308})";
    auto parsed = ParseJson<Json>(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"], "[[[[\"{{{{");
    auto deep = "{\"s\": \"" + std::string(1000, '[') + "\"}";
    EXPECT_TRUE(ParseJson<nlohmann::json>(deep));
}

}  // namespace
}  // namespace bx
