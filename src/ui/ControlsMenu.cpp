/*
 * Builds a list of bindings from the rows of the menu template and lets the player replace them
 * one at a time. A click calls Listen, which marks one binding as waiting; Update then watches the
 * input and hands the first press to TakeKey or TakeButton. These go through a ControlsRemap, and
 * StopListening ends the wait, shows the outcome and rewrites the labels. Editing decides which
 * Input all of this reads and changes, so the layout switch, the labels and the remapping stay on
 * the same controls.
 */
#include "ui/ControlsMenu.h"

#include <SDL_keyboard.h>

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/MenuFocus.h"
#include "ui/MenuSound.h"

namespace {
// Gives null when the object, its LABEL child or the text widget is absent; callers test the
// result before writing to it.
bx::TextWidget* LabelOf(bx::GameObject* object) {
    bx::GameObject* label = object ? object->FindChild("LABEL") : nullptr;
    return label ? label->GetComponent<bx::TextWidget>() : nullptr;
}
std::string KeyText(SDL_Scancode key) {
    // An empty slot shows "-", while a bound key that SDL has no name for shows "?".
    if (key == SDL_SCANCODE_UNKNOWN) return "-";
    const char* name = SDL_GetScancodeName(key);
    return name && *name ? name : "?";
}
// The key of an action's row label, as the template's rows show it: "Left" -> "CONTROL_LEFT".
std::string ActionTextKey(bx::KeyAction action) {
    std::string name(bx::KeyActionName(action));
    if (name == "ATK") name = "ATTACK";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "CONTROL_" + name;
}
}  // namespace

// Appends to bindings_ and adds click handlers without clearing earlier ones, so it must run once
// per menu instance.
void ControlsMenu::Preload() {
    bx::GameObject& root = gameObject();
    for (size_t a = 0; a < bx::kKeyActionCount; ++a) {
        auto action = static_cast<bx::KeyAction>(a);
        // For the action named "Left", slot 0 is looked up at "Content/ROWS/Left/KEY1". Keys
        // absent from the template are skipped, so an index in bindings_ can't be computed from
        // action and slot.
        const std::string row = "Content/ROWS/" + std::string(bx::KeyActionName(action)) + "/";
        for (size_t slot = 0; slot < bx::kKeysPerAction; ++slot) {
            bx::GameObject* key = root.FindChild(row + "KEY" + std::to_string(slot + 1));
            if (!key) continue;
            bindings_.push_back(
                {false, action, slot, bx::InputButton::ATK, key->GetComponent<bx::Button>(), LabelOf(key)});
        }
        // Pad controls and key actions are separate enums, paired here by equal names. An action
        // without a control of the same name gets no pad binding.
        for (size_t c = 0; c < bx::kInputButtonCount; ++c) {
            auto control = static_cast<bx::InputButton>(c);
            if (bx::InputButtonName(control) != bx::KeyActionName(action)) continue;
            if (bx::GameObject* pad = root.FindChild(row + "PAD"))
                bindings_.push_back(
                    {true, action, 0, control, pad->GetComponent<bx::Button>(), LabelOf(pad)});
        }
    }
    // Handlers capture the index, not a pointer to the element, because that is what Listen takes
    // and it holds even if the vector moves its storage.
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].button) bindings_[i].button->onClick.Add([this, i] { Listen(i); });
    if (bx::GameObject* status = root.FindChild("Content/STATUS"))
        status_ = status->GetComponent<bx::TextWidget>();
    if (bx::GameObject* layout = root.FindChild("Content/LAYOUT")) {
        layoutLabel_ = LabelOf(layout);
        if (auto* button = layout->GetComponent<bx::Button>())
            button->onClick.Add([this] {
                PlayMenuSound("CLICK");
                NextLayout();
            });
    }
    if (bx::GameObject* reset = root.FindChild("Content/RESET"))
        if (auto* button = reset->GetComponent<bx::Button>())
            button->onClick.Add([this] {
                PlayMenuSound("CLICK");
                Remap().ResetToDefaults();
                // Called even when nothing is waiting, since it also rewrites the labels from the
                // restored defaults.
                StopListening(Text("CONTROLS_DEFAULTS_BACK"));
            });
    if (bx::GameObject* back = root.FindChild("BACK"))
        if (auto* button = back->GetComponent<bx::Button>())
            button->onClick.Add([this] {
                PlayMenuSound("CHOOSE");
                Pop();
            });
}

void ControlsMenu::Init(const UIParams* /*initParams*/) {
    EditLayout(bx::KeyboardHalf::Whole);
    // Comes after EditLayout, which may leave its own "nothing changed" message if a wait was
    // still open.
    StopListening(Text("CONTROLS_PICK"));
}

bx::Input& ControlsMenu::Editing() {
    return half_ == bx::KeyboardHalf::Whole || !halfInput_ ? bx::Input::Shared() : *halfInput_;
}

// Made anew for each change, so it follows the layout being edited at that moment. It keeps a
// pointer to otherHalf_, which only counts while a half is edited.
ControlsRemap ControlsMenu::Remap() {
    ControlsRemap remap(&Editing());
    if (half_ != bx::KeyboardHalf::Whole) remap.otherHalf = &otherHalf_;
    return remap;
}

void ControlsMenu::EditLayout(bx::KeyboardHalf half) {
    half_ = half;
    if (half == bx::KeyboardHalf::Whole) {
        halfInput_.reset();
    } else {
        halfInput_ = std::make_unique<bx::Input>(nullptr, half);
        otherHalf_.SetHalf(half == bx::KeyboardHalf::Left ? bx::KeyboardHalf::Right : bx::KeyboardHalf::Left);
        // Loaded again on each switch to a half, so keys just saved for the other half are known
        // when the next key is checked against it.
        otherHalf_.LoadLayout(bx::Preferences::Shared());
    }
    if (layoutLabel_)
        layoutLabel_->SetText(Text(half == bx::KeyboardHalf::Left    ? "CONTROLS_LAYOUT_LEFT"
                                   : half == bx::KeyboardHalf::Right ? "CONTROLS_LAYOUT_RIGHT"
                                                                     : "CONTROLS_LAYOUT_ONE"));
    // A wait begun on the previous layout must not put its key into the new one.
    if (listening()) StopListening(Text("CONTROLS_NOTHING_CHANGED"));
    Refresh();
}

void ControlsMenu::NextLayout() {
    EditLayout(half_ == bx::KeyboardHalf::Whole  ? bx::KeyboardHalf::Left
               : half_ == bx::KeyboardHalf::Left ? bx::KeyboardHalf::Right
                                                 : bx::KeyboardHalf::Whole);
}

std::string ControlsMenu::status() const {
    return status_ ? status_->text() : std::string();
}

void ControlsMenu::Refresh() {
    bx::Input& input = Editing();
    for (Binding& b : bindings_) {
        if (!b.label) continue;
        if (b.pad) {
            // A control may have several buttons; only the first is shown, which is also the one
            // BindButton gives up.
            SDL_GameControllerButton button = input.gamepads().FirstButton(b.control);
            b.label->SetText(button == SDL_CONTROLLER_BUTTON_INVALID ? "-"
                                                                     : bx::GamepadInput::ButtonLabel(button));
        } else {
            b.label->SetText(KeyText(input.keyboard().Key(b.action, b.slot)));
        }
    }
}

void ControlsMenu::Listen(size_t binding) {
    if (binding >= bindings_.size()) return;
    PlayMenuSound("CLICK");
    listening_ = static_cast<int>(binding);
    armedFrames_ = 1;
    const Binding& b = bindings_[binding];
    if (b.label) b.label->SetText("...");
    if (status_)
        status_->SetText(FillPlaceholders(Text(b.pad ? "CONTROLS_PRESS_BUTTON" : "CONTROLS_PRESS_KEY"),
                                          {Text(ActionTextKey(b.action))}));
    // Suspended for as long as the binding waits. StopListening lifts it again, so any way of
    // ending the wait has to go through there.
    if (MenuFocus::Exists()) MenuFocus::I().SetSuspended(true);
}

void ControlsMenu::StopListening(const std::string& message) {
    listening_ = -1;
    if (MenuFocus::Exists()) MenuFocus::I().SetSuspended(false);
    if (status_) status_->SetText(message);
    Refresh();
}

// When no key binding is waiting, this changes nothing and returns the default result, Refused
// with an empty message. Otherwise a refused key ends the wait too, and the player must pick the
// binding again.
ControlsRemap::Result ControlsMenu::TakeKey(SDL_Scancode key) {
    ControlsRemap::Result result;
    if (!listening() || bindings_[listening_].pad) return result;
    const Binding& b = bindings_[listening_];
    result = Remap().BindKey(b.action, b.slot, key);
    StopListening(result.message);
    return result;
}

ControlsRemap::Result ControlsMenu::TakeButton(SDL_GameControllerButton button) {
    ControlsRemap::Result result;
    if (!listening() || !bindings_[listening_].pad) return result;
    result = Remap().BindButton(bindings_[listening_].control, button);
    StopListening(result.message);
    return result;
}

void ControlsMenu::Update() {
    if (!listening()) return;
    // Listen sets this to 1: the next Update counts it down to 0 and returns, and the one after
    // that is the first to read the input.
    if (armedFrames_ > 0) {
        --armedFrames_;
        return;
    }
    const bx::Input& input = bx::Input::Shared();
    const bool pad = bindings_[listening_].pad;
    // Tested before the scans below, which would otherwise pass Escape on to be refused instead of
    // giving up. Each kind has its own way out: Escape does nothing while a pad button is awaited,
    // nor Start while a key is.
    if ((!pad && input.KeyPressed(SDL_SCANCODE_ESCAPE)) ||
        (pad && input.PadButtonPressed(SDL_CONTROLLER_BUTTON_START))) {
        StopListening(Text("CONTROLS_NOTHING_CHANGED"));
        return;
    }
    if (pad) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (input.PadButtonPressed(b)) {
                TakeButton(static_cast<SDL_GameControllerButton>(b));
                return;
            }
    } else {
        // SDL's key codes begin at SDL_SCANCODE_A. If several keys go down in one frame, the
        // lowest code wins.
        for (int k = SDL_SCANCODE_A; k < SDL_NUM_SCANCODES; ++k)
            if (input.KeyPressed(k)) {
                TakeKey(static_cast<SDL_Scancode>(k));
                return;
            }
    }
}

void ControlsMenu::OnDisable() {
    // Without this, a menu hidden in the middle of a wait would leave MenuFocus suspended.
    if (listening()) StopListening(Text("CONTROLS_NOTHING_CHANGED"));
}
