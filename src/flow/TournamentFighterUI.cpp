/*
 * Builds and updates one bracket slot out of a panel, an avatar, a question mark and a cross. Make
 * creates the pieces and hides the cross; SetFighter then picks between avatar and question mark,
 * and SetLose marks the slot as beaten. SetFighter clears that mark, so SetLose has to come after
 * it.
 */
#include "flow/TournamentFighterUI.h"

#include "flow/ConfigDataManager.h"
#include "flow/TournamentManager.h"
#include "framework/GameConfig.h"
#include "framework/TextFormat.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"

TournamentFighterUI* TournamentFighterUI::Make(bx::World& world, bx::GameObject* parent,
                                               const std::string& name, bx::Vec2 position, float size) {
    bx::Image* panel =
        select_ui::Panel(world, parent, name.c_str(), position, {size, size}, kBackground, kBackground, 10);
    panel->gradient = false;
    bx::GameObject* root = &panel->gameObject();
    auto* slot = root->AddComponent<TournamentFighterUI>();
    slot->background_ = panel;
    bx::GameObject* icon = world.CreateObject("ICON", root);
    icon->AddComponent<bx::RectTransform>()->SetStretch(4, 4, 4, 4);
    slot->FighterIcon = icon->AddComponent<bx::Image>();
    slot->FighterIcon->raycastTarget = false;
    slot->FighterIcon->cornerRadius = 0;
    slot->question_ =
        select_ui::Text(world, root, "QUESTION", "?", {0, 0}, {size, size}, size * 0.6f, select_ui::kCyan);
    // Created last so that the cross is drawn over the avatar. LoseImage keeps the object and not
    // the text, since only its visibility changes.
    slot->LoseImage = &select_ui::Text(world, root, "LOSE", "X", {0, 0}, {size, size}, size * 0.9f,
                                       bx::Color{0.95f, 0.16f, 0.12f, 0.9f})
                           ->gameObject();
    slot->LoseImage->SetActive(false);
    return slot;
}

void TournamentFighterUI::SetFighter(std::string_view fighterName) {
    name_ = fighterName;
    const ConfigFighterRecord* record = nullptr;
    if (const ConfigFighter* table = ConfigDataManager::configFighter.get())
        for (const ConfigFighterRecord& r : table->records)
            if (!fighterName.empty() && r.name == fighterName) {
                record = &r;
                break;
            }
    const std::string path = record ? FormatText(GameConfig::MENU_AVATAR_PATH, record->image) : std::string();
    // The avatar needs a record, an image name and an existing file. A known fighter lacking one
    // of the last two is logged; an unknown or empty name gives the question mark silently.
    const bool shown = record && !record->image.empty() && bx::Resources::Exists(path);
    if (record && !shown)
        bx::log::Get("flow").warn("tournament: {}.png: avatar of {} missing; the slot shows \"?\"", path,
                                  fighterName);
    if (FighterIcon) {
        FighterIcon->SetSprite(shown ? path : std::string());
        // Full transparency hides the icon's box while it has no sprite.
        FighterIcon->color = shown ? bx::Color::White() : bx::Color{0, 0, 0, 0};
        FighterIcon->greyscale = false;
    }
    if (question_) question_->gameObject().SetActive(!shown);
    // Tested by name alone, so the player's slot turns gold even when the avatar is missing. The
    // empty check keeps open slots from matching an empty player name.
    if (background_ && !fighterName.empty() && TournamentManager::I().GetPlayerFighterName() == fighterName) {
        background_->color = kPlayerBackground;
        background_->colorBottom = kPlayerBackground;
    }
    if (LoseImage) LoseImage->SetActive(false);
}

void TournamentFighterUI::SetLose() {
    if (FighterIcon) FighterIcon->greyscale = true;
    if (LoseImage) LoseImage->SetActive(true);
}

bool TournamentFighterUI::lost() const {
    // The cross itself is the state; there is no separate flag to keep in step.
    return LoseImage && LoseImage->activeSelf();
}
