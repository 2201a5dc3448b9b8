/*
 * Checks a camera shake by stepping a world frame by frame and measuring how far the lens strays
 * from its rest position. The lens hangs under a rig placed away from the origin, and the tests
 * look at local coordinates, so the rig's own place does not enter the result. They cover
 * strength, duration, restarting, pausing and where the rest position comes from.
 */
#include "skills/camera/CameraShake.h"

#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace {

class CameraShakeTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        rig = world().CreateObject("Rig");
        rig->SetPosition({100, 50, 0});
        lens = world().CreateObject("Lens", rig);
        lens->SetLocalPosition({0, 0, -10});
        shake = lens->AddComponent<CameraShake>();
    }
    float offset() const { return bx::Distance(lens->localPosition(), bx::Vec3{0, 0, -10}); }

    bx::GameObject *rig = nullptr, *lens = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AHeavyShakeJoltsWithinItsStrengthThenSettlesBackAfterItsDuration) {
    shake->Shake();
    EXPECT_FLOAT_EQ(shake->shakeAmount, 1.4f);
    float moved = 0;
    // At 60 frames a second, 17 frames are about 0.28 s, just inside the 0.3 s of a heavy shake.
    // The three steps after the loop carry it past the end.
    for (int i = 0; i < 17; ++i) {
        Step(1);
        EXPECT_LE(offset(), 1.4f + 1e-4f);
        moved = std::max(moved, offset());
    }
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(shake->shakeAmount, 1.4f - 2 * 0.25f);  // fades as it runs
    Step(3);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(lens->localPosition(), (bx::Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(lens->localRotation(), 0);
}

TEST_F(CameraShakeTest, AShortShakeIsWeakerAndEndsSooner) {
    shake->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.35f);
    StepSeconds(0.2f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(lens->localPosition(), (bx::Vec3{0, 0, -10}));
}

TEST_F(CameraShakeTest, AShakeDuringAnotherReplacesItsDurationAndStrength) {
    shake->Shake();
    Step(6);
    shake->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.35f);
    // Two heavy shakes in a row must not add up to 0.6 s or a strength of 2.8.
    shake->Shake();
    shake->Shake();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 1.4f);
}

TEST_F(CameraShakeTest, APausedGameFreezesTheShakeWhereItIsAndItResumesAfterwards) {
    shake->Shake();
    Step(5);
    const bx::Vec3 frozen = lens->localPosition();
    const float left = shake->shakeDuration;
    world().SetTimeScale(0);
    Step(30);
    EXPECT_EQ(lens->localPosition(), frozen);
    EXPECT_FLOAT_EQ(shake->shakeDuration, left);
    world().SetTimeScale(1);
    Step(1);
    EXPECT_LT(shake->shakeDuration, left);
    // Five frames used about 0.08 s of the 0.3 s, so 0.4 s is more than enough to finish.
    StepSeconds(0.4f);
    EXPECT_EQ(lens->localPosition(), (bx::Vec3{0, 0, -10}));
}

TEST_F(CameraShakeTest, TheRestPositionIsTakenWhenEnabled) {
    shake->SetEnabled(false);
    // The lens moves while the shake is disabled, so enabling must record {3, 4, -10}; a rest
    // position kept from before would pull it back to {0, 0, -10}.
    lens->SetLocalPosition({3, 4, -10});
    shake->SetEnabled(true);
    shake->ShakeShort();
    StepSeconds(0.3f);
    EXPECT_EQ(lens->localPosition(), (bx::Vec3{3, 4, -10}));
}

}  // namespace
