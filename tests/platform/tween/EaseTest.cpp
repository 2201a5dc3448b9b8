/*
 * Checks the easing curves through Evaluate and the name lookup through ParseEase. One table pairs
 * the eases with their names and drives both the endpoint test and the name round trip, so a new
 * ease needs a row there at its enum position. Fixed values at 0.5 tell the curve families apart,
 * and a separate test requires the back and elastic curves to go past 1.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"

namespace bx {
namespace {

struct NamedEase {
    Ease ease;
    const char* name;
};

// Every ease in enum order, with the name templates use for it.
constexpr NamedEase kEases[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Takes InOutBounce as the last enum value, so its index plus one is the number of eases. An
    // ease inserted before it without a row here stops the test at once.
    ASSERT_EQ(std::size(kEases), static_cast<size_t>(Ease::InOutBounce) + 1);
    for (size_t i = 0; i < std::size(kEases); ++i) {
        const NamedEase& e = kEases[i];
        // A doubled or swapped row would keep the size right but leave an ease untested, so the
        // position is checked too.
        ASSERT_EQ(static_cast<size_t>(e.ease), i) << e.name;
        // The ends themselves may round a little; the clamped results below must be exactly 0 and
        // 1.
        EXPECT_NEAR(Evaluate(e.ease, 0), 0, 1e-6) << e.name;
        EXPECT_NEAR(Evaluate(e.ease, 1), 1, 1e-6) << e.name;
        // Outside [0, 1] the ends hold (the circular curves are undefined there).
        EXPECT_EQ(Evaluate(e.ease, -0.5f), 0) << e.name;
        EXPECT_EQ(Evaluate(e.ease, 1.5f), 1) << e.name;
    }
}

TEST(Ease, CurvesHaveTheirShapeAtTheMidpoint) {
    // Catches an In and an Out swapped or a family mapped to the wrong curve.
    const std::pair<Ease, float> cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
        {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},      {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},     {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
        {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},  {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},    {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},
        {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f}, {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},
    };
    for (const auto& [ease, expected] : cases) {
        EXPECT_NEAR(Evaluate(ease, 0.5f), expected, 1e-5) << "ease " << static_cast<int>(ease);
    }
    for (Ease symmetric :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        EXPECT_NEAR(Evaluate(symmetric, 0.5f), 0.5f, 1e-5) << "ease " << static_cast<int>(symmetric);
    }
}

TEST(Ease, OvershootingEasesLeaveTheUnitRange) {
    float highest = 0;
    // Samples 0.01 to 0.99, so the test does not depend on where the elastic peak lies.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST(ParseEase, EveryNameParsesBackToItsEase) {
    for (const NamedEase& e : kEases) {
        // Starts from a different ease, so a parse that returns true without writing its output
        // cannot pass.
        Ease parsed = e.ease == Ease::Linear ? Ease::OutBounce : Ease::Linear;
        EXPECT_TRUE(ParseEase(e.name, parsed)) << e.name;
        EXPECT_EQ(parsed, e.ease) << e.name;
    }
}

TEST(ParseEase, UnknownNamesFailAndLeaveTheOutputAlone) {
    // Matching is exact: wrong case, a trailing space, a prefix and a family name without its
    // direction all fail.
    for (const char* name : {"", "outback", "OutBack ", "EaseOutBack", "Bounce"}) {
        Ease out = Ease::InQuad;
        EXPECT_FALSE(ParseEase(name, out)) << '"' << name << '"';
        EXPECT_EQ(out, Ease::InQuad);
    }
    Ease out = Ease::InQuad;
    EXPECT_FALSE(ParseEase(nullptr, out));
}

}  // namespace
}  // namespace bx
