/*
 * Shows the two chosen fighters sliding in from the sides, then the VS sign, and then enters the
 * battle. Preload builds the widgets in code, Init fills them from the game manager's choices and
 * the config tables and rewinds the timeline, and Update advances elapsed_ and drives the rest
 * from it. Preload has to come before Init, which writes to the widgets it made. The flags
 * vsShown_ and entered_ keep the sign and the entry to once per showing.
 */
#include "match/PrepareFightMenu.h"

#include <algorithm>

#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/GlobalGUI.h"
#include "match/LoadBattle.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/AudioManager.h"
#include "ui/CanvasManager.h"
#include "ui/MenuSound.h"
#include "ui/SkeletonGraphic.h"

using namespace select_ui;

namespace {
// Looks a fighter up by table position; null means no table or an index outside it. With 10
// records, 0 to 9 are found while -1 and 10 give null. The sign is tested before the cast, which
// would turn -1 into a huge number.
const ConfigFighterRecord* Fighter(int index) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || index < 0 || size_t(index) >= table->records.size()) return nullptr;
    return &table->records[size_t(index)];
}
}  // namespace

void PrepareFightMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.3f, 0.06f, 0.06f, 1}, {0.03f, 0.02f, 0.08f, 1}, 0);
    // Builds one fighter's view and hands its two labels back through the pointers. Both views are
    // made at x 0; Place moves them to their own sides.
    const auto side = [&](const char* name, bx::Color color, bx::TextWidget** initial,
                          bx::TextWidget** label) {
        bx::Image* frame = Panel(w, root, name, {0, 150}, {440, 380}, {0.12f, 0.14f, 0.34f, 0.95f},
                                 {0.03f, 0.04f, 0.1f, 0.95f}, 24);
        bx::Image* face = Panel(w, &frame->gameObject(), "PORTRAIT", {0, 30}, {220, 220}, color, color, 110);
        *initial = Text(w, &face->gameObject(), "INITIAL", "", {0, 0}, {220, 220}, 96, bx::Color::White());
        *label = Text(w, &frame->gameObject(), "NAME", "", {0, 280}, {420, 60}, 40, kGold);
        // Both skeletons are loaded once; the fighter's skin_texture_id picks which one shows.
        const int sideIndex = std::string_view(name) == "PLAYER" ? 0 : 1;
        const char* paths[2] = {"Skeletons/Fighter_Standard", "Skeletons/Fighter_Alt"};
        for (int k = 0; k < 2; ++k) {
            bx::GameObject* o = w.CreateObject(k ? "FIGURE_ALT" : "FIGURE", &frame->gameObject());
            o->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {0, 10}, {300, 260}, {0.5f, 0});
            auto* figure = o->AddComponent<SkeletonGraphic>();
            figure->mirror = sideIndex == 1;
            figure->SetSkeleton(paths[k]);
            figures_[sideIndex][k] = figure;
            // Starts hidden; ShowFigure later turns on at most one of the two on each side.
            o->SetActive(false);
        }
        return &frame->gameObject();
    };
    PlayerImage = side("PLAYER", kSelected, &playerInitial_, &playerName_);
    NPCImage = side("NPC", bx::Color{0.8f, 0.18f, 0.2f, 1}, &npcInitial_, &npcName_);
    Vs = &Text(w, root, "VS", "VS", {0, 250}, {300, 160}, 140, kGold)->gameObject();
    stage_ = Text(w, root, "STAGE", "", {0, 40}, {900, 60}, 40, kCyan);
}

void PrepareFightMenu::Init(const UIParams*) {
    const GameManager& game = GameManager::I();
    const ConfigFighterRecord* p = Fighter(game.player);
    const ConfigFighterRecord* n = Fighter(game.npc);
    if (!p || !n)
        bx::log::Get("match").error("versus screen: fighter {} or {} is not in ConfigFighter", game.player,
                                    game.npc);
    playerName_->SetText(p ? p->display_name : "?");
    npcName_->SetText(n ? n->display_name : "?");
    playerInitial_->SetText(p ? Initials(p->display_name) : "?");
    npcInitial_->SetText(n ? Initials(n->display_name) : "?");
    // This has to follow the initials above, because a figure that can be shown clears the initial
    // on its side.
    ShowFigure(0, game.player);
    ShowFigure(1, game.npc);
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    // The match takes its stage by table position, as here.
    const ConfigBattleMapRecord* stage = maps && game.map >= 0 && size_t(game.map) < maps->records.size()
                                             ? &maps->records[size_t(game.map)]
                                             : nullptr;
    stage_->SetText(stage ? stage->name : "");
    elapsed_ = 0;
    vsShown_ = false;
    entered_ = false;
    Vs->SetActive(false);
    // Puts both views back at their starting places at once, so a second showing does not begin
    // with them where the last one ended.
    Place(0);
    PlayMenuSound("VS1");
}

void PrepareFightMenu::ShowFigure(int side, int fighter) {
    const ConfigFighterRecord* r = Fighter(fighter);
    // Any id other than 1, and a fighter not in the table, selects the first skeleton.
    const int shown = r && r->skin_texture_id == 1 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        SkeletonGraphic* figure = figures_[side][k];
        // The tests run in order, so SetSkin is tried only on the wanted skeleton once it has
        // loaded. If it fails, the figure stays hidden and the initial remains.
        const bool on = r && k == shown && figure && figure->loaded() && figure->SetSkin(r->skin_name);
        if (!figure) continue;
        figure->gameObject().SetActive(on);
        if (!on) continue;
        figure->SetToSetupPose();
        figure->Play("idle_1_1");
        // The figure stands in front of the portrait; the initial stays only without one.
        (side == 0 ? playerInitial_ : npcInitial_)->SetText("");
    }
}

void PrepareFightMenu::Place(float t) {
    // Both views come in from their edge, easing out.
    const float k = std::clamp(t / kSlideSeconds, 0.f, 1.f);
    // A cubic ease-out, fast at first and slow at the end. Halfway through, k is 0.5 and ease is 1
    // - 0.125 = 0.875.
    const float ease = 1 - (1 - k) * (1 - k) * (1 - k);
    // Runs from 1020 down to 320, passing 407.5 at half time. At 1020 the inner edge of a 440 wide
    // view is at 800, past the backdrop's half width of 640, so the slide begins out of sight.
    const float x = 320 + (1 - ease) * 700;
    PlayerImage->GetComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {-x, 150}, {440, 380}, {0.5f, 0});
    NPCImage->GetComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {x, 150}, {440, 380}, {0.5f, 0});
}

void PrepareFightMenu::Update() {
    // The timeline stands still while another menu is on top, so the slide does not run on
    // underneath it.
    if (entered_ || Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) != this) return;
    elapsed_ += world().time().deltaTime;
    Place(elapsed_);
    if (!vsShown_ && elapsed_ >= kSlideSeconds) {
        vsShown_ = true;
        Vs->SetActive(true);
        AudioManager::I().StopMusic();  // the menus' music gives way before the fight's
        PlayMenuSound("VS2");
    }
    // Confirm skips ahead from any point, even before the sign has appeared.
    if (elapsed_ >= kSlideSeconds + kVsSeconds || ReadNav().confirm) EnterBattle();
}

void PrepareFightMenu::EnterBattle() {
    if (entered_) return;
    // Set before the work starts, so later updates return early and a second confirm cannot enter
    // twice.
    entered_ = true;
    Vs->SetActive(false);
    // Jumps to the end of the slide, since an early confirm would leave the views partway in.
    Place(kSlideSeconds);
    GlobalGUI* gui = GlobalGUI::Exists() ? &GlobalGUI::I() : nullptr;
    if (!gui || !gui->loadBattle) {
        bx::log::Get("match").error("versus screen: no loading overlay (GlobalGUI) to enter the battle with");
        return;
    }
    // The next menu is pushed by the overlay's callback and not here, which leaves the moment of
    // the change to the overlay.
    gui->loadBattle->EnterBattle([] { Orvelkit::CanvasManager::Push("EmptyMenu"); });
}
