#pragma once
// One slot of the tournament bracket picture: a fighter's avatar on a panel, greyed with a cross
// once the fighter is beaten; the player's fighter on the gold panel; "?" while the slot is open.
//
//   slot->SetFighter("DARO");  slot->SetLose();
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class GameObject;
class Image;
class TextWidget;
class World;
}  // namespace bx

class TournamentFighterUI : public bx::Component {
public:
    static inline const bx::Color kPlayerBackground{0.98f, 0.74f, 0.2f, 1};
    static inline const bx::Color kBackground{0.14f, 0.18f, 0.38f, 1};

    // ---- Fields, in the order the slot is described ----------------------------------------------
    bx::Image* FighterIcon = nullptr;
    bx::GameObject* LoseImage = nullptr;

    // Builds a slot of the given size on a new object under parent, at position (top centre).
    static TournamentFighterUI* Make(bx::World& world, bx::GameObject* parent, const std::string& name,
                                     bx::Vec2 position, float size);

    // The first fighter record of that name, its avatar; "?" for an empty or unknown name. The
    // player's fighter turns the slot's panel gold (the panel is not set back for other names).
    void SetFighter(std::string_view fighterName);
    // Drawn as beaten: the icon in grey and the cross shown.
    void SetLose();

    const std::string& fighterName() const { return name_; }
    bool lost() const;

private:
    bx::Image* background_ = nullptr;
    bx::TextWidget* question_ = nullptr;
    std::string name_;
};
