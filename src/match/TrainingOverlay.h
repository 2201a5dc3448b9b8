#pragma once
// The training ground's overlay, switched with F1: every live collider of the fight drawn over the
// stage (bodies, attack boxes, projectiles), a panel per fighter under its HUD panel (state, HP,
// KI, power level, the last hit it took, the running combo) and a key legend at the bottom.
// The text is built in Update into fixed buffers; a label rasterises only when its text changes.
//
//   auto* overlay = world.CreateObject("[TrainingOverlay]")->AddComponent<TrainingOverlay>();
//   overlay->SetFighters(player, dummy, events);
//   overlay->SetRole(TrainingOverlay::kDummy, "DUMMY · guard");
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

class BaseCharacter;
class NpcControl;
class TrainingBattleEvents;
namespace bx {
class BoxCollider;
class Input;
}  // namespace bx

class TrainingOverlay : public bx::Drawable {
public:
    enum Side : uint8_t { kPlayer = 0, kDummy = 1 };
    // The lines of a fighter's panel, top to bottom.
    // Mind: the computer's current task and pending change (empty for other fighters).
    enum class Line : uint8_t { Title, State, Stats, LastHit, Mind, Combo };
    static constexpr size_t kLineCount = 6;

    static constexpr SDL_Scancode kToggleKey = SDL_SCANCODE_F1;
    static constexpr float kHitFlashTime = 0.8f;   // seconds a new hit's line stays highlighted
    static constexpr float kBoxAfterglow = 0.25f;  // seconds an attack box stays drawn after it struck
    static constexpr int kSortingLayer = 200;      // over the fighters, effects and HUD
    // Box colours: each fighter's body in its own colour, attack boxes warm (and filled), shots
    // yellow; the panels' edges repeat the body colours.
    static constexpr bx::Color kPlayerBodyColor{0.25f, 1.0f, 0.4f, 1};
    static constexpr bx::Color kDummyBodyColor{0.3f, 0.65f, 1.0f, 1};
    static constexpr bx::Color kPlayerAttackColor{1.0f, 0.2f, 0.2f, 1};
    static constexpr bx::Color kDummyAttackColor{1.0f, 0.6f, 0.1f, 1};
    static constexpr bx::Color kProjectileColor{1.0f, 0.95f, 0.2f, 1};

    bool visible = false;
    const bx::Input* keys = nullptr;  // where F1 is read; null: the game's shared controls

    void SetFighters(BaseCharacter* player, BaseCharacter* dummy, const TrainingBattleEvents* events);
    // The panel's first word for a side ("P1", "DUMMY · guard").
    void SetRole(Side side, std::string_view role);
    // The rules named at the start of the legend ("training rules").
    void SetRules(std::string_view rules);
    void Toggle();

    // The text of a panel line as last built (empty for an empty line).
    std::string_view text(Side side, Line line) const;
    const std::string& legendText() const { return keysLegend_.text(); }
    // 1 right after a new hit reached that fighter, fading to 0 over kHitFlashTime.
    float hitFlash(Side side) const { return fighters_[side].flash; }

    void Draw(bx::DrawList& list) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Watched {
        BaseCharacter* fighter = nullptr;
        const NpcControl* computer = nullptr;  // the same fighter when the computer plays it
        bx::BoxCollider* attackBox = nullptr;  // "BODY/ATK_COLLIDER"
        std::array<char, 32> role{};
        int32_t seenHits = 0;  // lastHitTaken.count at the last look
        float flash = 0;
        // The attack box where it was last on, drawn fading once it is off (it switches itself
        // off on the frame it strikes, so a landed hit would otherwise never show its box).
        bx::Vec2 ghost[4]{};
        float ghostLeft = 0;
        std::array<bx::TextLabel, kLineCount> lines;
    };

    void Refresh();      // panel texts from the fighters' state now
    void BuildLegend();  // the key line, from the keyboard layout
    void WatchHits(Watched& w, Watched& attacker, float dt);
    void DrawColliders(bx::DrawList& list);
    void DrawPanel(bx::DrawList& list, Watched& w, Side side);
    void DrawLegend(bx::DrawList& list);
    static void SetLine(bx::TextLabel& label, const char* text, int length);

    std::array<Watched, 2> fighters_;
    const TrainingBattleEvents* events_ = nullptr;
    std::array<bx::TextLabel, 5> swatchLabels_;  // colour legend of the boxes
    std::array<char, 32> rules_{};
    bx::TextLabel keysLegend_;
    std::vector<bx::BoxCollider*> found_;  // the frame's colliders, capacity kept
};
