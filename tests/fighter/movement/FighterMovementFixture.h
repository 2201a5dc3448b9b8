#pragma once
// A stage tagged "MAP" from -50 to 50 in x and 0 to 40 in y, and fighters built as the fighter
// templates build them: a root, "BODY" with a 4 x 6 box collider on the fighter's layer, and
// "BODY/SHADOW" under the feet.
#include "fighter/movement/FighterMoveController2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "skills/stage/IStageBounds.h"
#include "support/WorldFixture.h"

namespace movement_test {

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr StageBounds kStage{.left = -50, .right = 50, .sky = 40, .ground = 0};
constexpr bx::Vec2 kBodySize{4, 6};

// Stands in for the match's stage record.
class TestStage : public bx::Component, public IStageBounds {
public:
    StageBounds bounds;
    StageBounds stageBounds() const override { return bounds; }
};

class MovementTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        stage_ = world().CreateObject("Stage");
        stage_->SetTag("MAP");
        stage_->AddComponent<TestStage>()->bounds = kStage;
    }

    FighterMoveController2D* MakeFighter(const char* name, int layer, bx::Vec2 position) {
        bx::GameObject* root = world().CreateObject(name);
        root->SetPosition(position);
        bx::GameObject* body = world().CreateObject("BODY", root);
        body->SetLayer(layer);
        body->AddComponent<bx::BoxCollider>()->SetSize(kBodySize);
        world().CreateObject("SHADOW", body)->SetLocalPosition({0, -kBodySize.y / 2});
        return root->AddComponent<FighterMoveController2D>();
    }

    static bx::Vec2 At(const FighterMoveController2D* mover) { return mover->gameObject().position().xy(); }
    static void Place(FighterMoveController2D* mover, bx::Vec2 p) { mover->gameObject().SetPosition(p); }

    bx::GameObject* stage_ = nullptr;
};

}  // namespace movement_test
