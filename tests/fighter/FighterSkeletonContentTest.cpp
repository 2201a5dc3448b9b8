// The fighters' two bodies (written by tools/gen_skeletons.py): both load cleanly, carry every
// skin the fighter table and the power levels name and every animation the fight plays, and
// raise "Hit" exactly in the strikes whose index selects a hit record, early enough for the
// state that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fighter/ShippedFighterTable.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/GeneratorCheck.h"
#include "support/WorldFixture.h"

namespace {

using fighter_test::ShippedTableFighters;

constexpr const char* kBodies[] = {"Skeletons/Fighter_Standard", "Skeletons/Fighter_Alt"};

// How long after its start a strike's "Hit" may come, from the level's records; the state
// that plays the animation is over (or the dash has stopped) after that.
using HitDeadline = std::function<float(const CharacterInfo&)>;

struct IndexedAnimation {
    const char* index;
    const char* name;
    HitDeadline hitDeadline;  // empty: the animation must not raise "Hit"
};

float ComboEnd(const CharacterInfo& info, size_t step) {
    return step < info.atkData.size() ? info.atkData[step].endTime : 0.0f;
}

// The fight's index-to-name table; the strikes are those the animator maps to a hit record.
const std::vector<IndexedAnimation>& FightAnimations() {
    static const std::vector<IndexedAnimation> table = {
        {"WIN", "Tranform_2_2", {}},
        {"INTRO", "Tranform_2_2", {}},
        {"IDLE", "idle_3_1", {}},
        {"PREPARE", "Tranform_2_1", {}},
        {"SHOW_UP", "Tranform_2_2", {}},
        {"BLOCK", "Block", {}},
        {"COUNTER", "Push", {}},
        {"COUNTER_PREPARE", "Counter_prepare",
         [](const CharacterInfo& i) { return i.counterStateData.endTime; }},
        {"CHARGE", "buff_power_2_1_2", {}},
        {"TRANSFORM", "Tranform_1_1", {}},
        {"MOVE_UP", "Move_Up", {}},
        {"MOVE_DOWN", "Move_Down", {}},
        {"MOVE_FORWARD", "Move_Forward", {}},
        {"MOVE_BACK", "Move_Back", {}},
        {"JUMP_UP", "Jump_Up_1_1", {}},
        {"JUMP_DOWN", "Jump_Down_1_1", {}},
        {"ATK_COMBO_0", "Atk_Combo_0", [](const CharacterInfo& i) { return ComboEnd(i, 0); }},
        {"ATK_COMBO_1", "Atk_Combo_7", [](const CharacterInfo& i) { return ComboEnd(i, 1); }},
        {"ATK_COMBO_2", "Atk_Combo_2", [](const CharacterInfo& i) { return ComboEnd(i, 2); }},
        {"ATK_COMBO_3", "Atk_Combo_3", [](const CharacterInfo& i) { return ComboEnd(i, 3); }},
        {"ATK_COMBO_4", "Atk_Combo_11_da_duoi", [](const CharacterInfo& i) { return ComboEnd(i, 3); }},
        {"ATK_COMBO_5", "Atk_Combo_10_tong_dau", [](const CharacterInfo& i) { return ComboEnd(i, 3); }},
        {"ATK_COMBO_6", "Atk_Combo_6", [](const CharacterInfo& i) { return ComboEnd(i, 3); }},
        {"SUPER_ATK", "Atk_Strong_1", [](const CharacterInfo& i) { return i.superMoveData.endAtkTime; }},
        {"SUPER_ATK_DASH", "Atk_Strong_Dash",
         [](const CharacterInfo& i) { return i.superMoveData.moveTime; }},
        {"NORMAL_SKILL_0", "Normal_Skill_0", {}},
        {"NORMAL_SKILL_1", "Normal_Skill_1", {}},
        {"ULTIMATE_SKILL", "Skill_Ultimate_1", {}},
        {"HIT_NORMAL_0", "Hit_Normal_0", {}},
        {"HIT_NORMAL_1", "Hit_Normal_1", {}},
        {"HIT_HARD", "Hit_Normal_1", {}},
        {"DEAD", "Hit_die", {}},
        {"FALL", "Hit_die", {}},
        {"TELEPORT", "Teleport", {}},
        {"TELEPORT_ATK_UP", "Atk_Combo_1",
         [](const CharacterInfo& i) { return i.dashStateData.endTime - i.dashStateData.waitTime; }},
        {"TELEPORT_ATK_DOWN", "Atk_Combo_4",
         [](const CharacterInfo& i) { return i.dashStateData.endTime - i.dashStateData.waitTime; }},
        {"TELEPORT_ATK_FORWARD", "Atk_Combo_1",
         [](const CharacterInfo& i) { return i.dashStateData.endTime - i.dashStateData.waitTime; }},
        {"TELEPORT_ATK_BACK", "Atk_Combo_5",
         [](const CharacterInfo& i) { return i.dashStateData.endTime - i.dashStateData.waitTime; }},
    };
    return table;
}

// The menus loop "idle_{1,2,3}_1"; the fight loops "idle_3_1".
constexpr const char* kLoopedIdles[] = {"idle_1_1", "idle_2_1", "idle_3_1"};

int CountEvents(const bx::SkeletonData& data, const bx::AnimationData& animation, std::string_view name,
                float* last = nullptr) {
    int count = 0;
    for (const bx::EventKey& key : animation.events) {
        if (data.eventNames()[static_cast<size_t>(key.event)] != name) continue;
        ++count;
        if (last) *last = std::max(*last, key.time);
    }
    return count;
}

// The bodies are large documents: loaded once for the suite, with what the loader logged kept
// for the test that checks it.
class FighterSkeletons : public bx::test::WorldFixture {
protected:
    static void SetUpTestSuite() {
        bx::test::ResetSharedState();  // a fresh load, so its messages are all caught
        bx::log::Capture capture;
        for (const char* path : kBodies) sBodies.push_back(bx::SkeletonData::Load(path));
        sLoadMessages = capture.Lines();
    }
    static void TearDownTestSuite() { sBodies.clear(); }

    static inline std::vector<std::shared_ptr<const bx::SkeletonData>> sBodies;
    static inline std::vector<std::string> sLoadMessages;
    const std::vector<std::shared_ptr<const bx::SkeletonData>>& bodies_ = sBodies;
};

TEST_F(FighterSkeletons, BothBodiesLoadWithoutAnyMessage) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        SCOPED_TRACE(kBodies[i]);
        ASSERT_NE(bodies_[i], nullptr);
        EXPECT_GE(bodies_[i]->bones().size(), 20u);
        EXPECT_GE(bodies_[i]->slots().size(), 25u);
    }
    EXPECT_TRUE(sLoadMessages.empty()) << sLoadMessages.front();
}

TEST_F(FighterSkeletons, TheAlternativeBodyIsTallerAndHasCapeAndTailSlots) {
    ASSERT_NE(bodies_[0], nullptr);
    ASSERT_NE(bodies_[1], nullptr);
    auto height = [](const bx::SkeletonData& d) {
        float total = 0;
        for (const char* bone : {"hip", "spine", "chest", "neck", "head"}) {
            const bx::BoneData& b = d.bones()[static_cast<size_t>(d.FindBone(bone))];
            total += std::string_view(bone) == "hip" ? b.position.y : b.length;
        }
        return total;
    };
    EXPECT_GT(height(*bodies_[1]), height(*bodies_[0]) * 1.05f);
    for (const char* slot : {"cape", "tail1", "tail2"}) {
        EXPECT_GE(bodies_[1]->FindSlot(slot), 0) << slot;
        EXPECT_LT(bodies_[0]->FindSlot(slot), 0) << slot;
    }
}

TEST_F(FighterSkeletons, EverySkinTheTableAndThePowerLevelsNameIsOnBothBodies) {
    const auto fighters = ShippedTableFighters();
    ASSERT_GE(fighters.size(), 36u);
    for (const auto& f : fighters) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> skins = {f.skin};
        for (const auto& level : f.levels)
            skins.push_back(CharacterInfoLibrary::Load(level)->animatorController);
        for (const auto& skin : skins) {
            // The body the fighter is shown on must have it; the other carries it too, so a
            // changed skin_texture_id never leaves a fighter without a look.
            for (const auto& body : bodies_) {
                ASSERT_NE(body, nullptr);
                EXPECT_GE(body->FindSkin(skin), 0) << "skin '" << skin << "' missing in " << body->file();
            }
        }
    }
}

TEST_F(FighterSkeletons, EveryAnimationTheFightAndTheMenusPlayIsOnBothBodies) {
    std::set<std::string> names;
    for (const auto& entry : FightAnimations()) names.insert(entry.name);
    for (const char* idle : kLoopedIdles) names.insert(idle);
    // Custom names from the power levels: combo steps and the ultimate move.
    for (const auto& f : ShippedTableFighters()) {
        for (const auto& level : f.levels) {
            const CharacterInfo* info = CharacterInfoLibrary::Load(level);
            for (const auto& combo : info->comboAttackList)
                if (!combo.empty()) names.insert(combo);
            for (const std::string* ultimate :
                 {&info->ultimateMoveData.animationName, &info->ultimateMoveS1Data.animationName,
                  &info->ultimateMoveS2Data.animationName, &info->ultimateMoveS3Data.animationName})
                if (!ultimate->empty()) names.insert(*ultimate);
        }
    }
    EXPECT_TRUE(names.count("Skill_Ultimate_1"));
    for (const auto& body : bodies_) {
        ASSERT_NE(body, nullptr);
        for (const auto& name : names) {
            const int index = body->FindAnimation(name);
            EXPECT_GE(index, 0) << "animation '" << name << "' missing in " << body->file();
            if (index >= 0) {
                EXPECT_GT(body->animations()[static_cast<size_t>(index)].duration, 0.0f) << name;
            }
        }
    }
}

TEST_F(FighterSkeletons, StrikesRaiseHitBeforeTheirStateEndsAndNothingElseRaisesIt) {
    std::vector<const CharacterInfo*> levels;
    for (const auto& f : ShippedTableFighters())
        for (const auto& level : f.levels) levels.push_back(CharacterInfoLibrary::Load(level));
    ASSERT_FALSE(levels.empty());
    for (const auto& body : bodies_) {
        ASSERT_NE(body, nullptr);
        for (const auto& entry : FightAnimations()) {
            SCOPED_TRACE(std::string(body->file()) + " " + entry.index + " " + entry.name);
            const int index = body->FindAnimation(entry.name);
            ASSERT_GE(index, 0);
            const bx::AnimationData& animation = body->animations()[static_cast<size_t>(index)];
            float lastHit = 0;
            const int hits = CountEvents(*body, animation, "Hit", &lastHit);
            if (!entry.hitDeadline) {
                // A "Hit" under an index without a hit record is logged as an error by the animator.
                EXPECT_EQ(hits, 0);
                continue;
            }
            EXPECT_GE(hits, 1);
            EXPECT_LE(lastHit, animation.duration);
            for (const CharacterInfo* info : levels)
                EXPECT_LT(lastHit, entry.hitDeadline(*info)) << info->fighterName;
        }
    }
}

TEST_F(FighterSkeletons, LoopedIdlesEndInThePoseTheyStartFrom) {
    for (const auto& body : bodies_) {
        ASSERT_NE(body, nullptr);
        for (const char* name : kLoopedIdles) {
            const int index = body->FindAnimation(name);
            ASSERT_GE(index, 0) << name;
            const bx::AnimationData& animation = body->animations()[static_cast<size_t>(index)];
            for (const bx::BoneTimeline& timeline : animation.bones) {
                SCOPED_TRACE(std::string(name) + " " +
                             body->bones()[static_cast<size_t>(timeline.bone)].name);
                EXPECT_FLOAT_EQ(timeline.times.back(), animation.duration);
                EXPECT_NEAR(timeline.values.front().x, timeline.values.back().x, 1e-3);
                EXPECT_NEAR(timeline.values.front().y, timeline.values.back().y, 1e-3);
            }
        }
    }
}

// Slot keys stay on the figure after the animation changes, so a slot that one animation shows,
// hides or tints must be set by every animation; otherwise an interrupted charge leaves its aura.
TEST_F(FighterSkeletons, EveryAnimationSetsEverySlotThatAnyAnimationChanges) {
    for (const auto& body : bodies_) {
        ASSERT_NE(body, nullptr);
        std::set<int> shown, tinted;
        for (const auto& animation : body->animations()) {
            for (const auto& t : animation.slotAttachments) shown.insert(t.slot);
            for (const auto& t : animation.slotColors) tinted.insert(t.slot);
        }
        EXPECT_TRUE(shown.count(body->FindSlot("aura"))) << "the charge shows the aura";
        for (const auto& animation : body->animations()) {
            SCOPED_TRACE(std::string(body->file()) + " " + animation.name);
            std::set<int> a, c;
            for (const auto& t : animation.slotAttachments)
                if (t.times.front() == 0) a.insert(t.slot);
            for (const auto& t : animation.slotColors)
                if (t.times.front() == 0) c.insert(t.slot);
            EXPECT_EQ(a, shown);
            EXPECT_EQ(c, tinted);
        }
    }
}

// The skins follow the fighter table and the power levels: a new fighter or level needs the
// generator run again.
TEST(FighterSkeletonGenerator, FilesOnDiskMatchWhatTheGeneratorWrites) {
    const auto current = bx::test::GeneratedFilesAreCurrent("gen_skeletons.py", /*quiet=*/true);
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/Skeletons/Fighter_*.json are out of date: run tools/gen_skeletons.py";
}

}  // namespace
