/*
 * Tracks which keys are down from SDL events and turns them into axes and buttons through a layout
 * of a few keys per action. SetKey is the one place that changes key state: it also records press
 * and release edges, which Poll reads for taps and then clears. The layout starts from the
 * defaults of the chosen keyboard half and is overlaid with the JSON stored in the preferences.
 * Binding and loading both keep a key on one action at most, while key state is tracked whether or
 * not a key is bound.
 */
#include "platform/input/KeyboardInput.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"
#include "platform/storage/Preferences.h"

namespace bx {
namespace {
spdlog::logger& inputLog() {
    static spdlog::logger& log = log::Get("input");
    return log;
}

// Indexed by KeyAction and also used as the field names of the stored layout, so renaming one
// makes LoadLayout pass over what was saved under the old name.
constexpr std::array<std::string_view, kKeyActionCount> kActionNames{
    "Left", "Right", "Down", "Up", "ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SCREEN_TAB"};

// Rows follow KeyAction order. The entries in a row are alternatives, any of which triggers the
// action, and SDL_SCANCODE_UNKNOWN marks an empty slot.
constexpr std::array<std::array<SDL_Scancode, kKeysPerAction>, kKeyActionCount> kDefaultLayout{{
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_A},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_S},
    {SDL_SCANCODE_UP, SDL_SCANCODE_W},
    {SDL_SCANCODE_J, SDL_SCANCODE_UNKNOWN},  // ATK
    {SDL_SCANCODE_U, SDL_SCANCODE_UNKNOWN},  // KI
    {SDL_SCANCODE_L, SDL_SCANCODE_UNKNOWN},  // TELEPORT
    {SDL_SCANCODE_K, SDL_SCANCODE_UNKNOWN},  // BLOCK
    {SDL_SCANCODE_I, SDL_SCANCODE_UNKNOWN},  // CHARGE
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_O},    // SCREEN_TAB
}};

// Shares no key with the right half's defaults, so two players can use one keyboard without
// triggering each other's actions.
constexpr std::array<std::array<SDL_Scancode, kKeysPerAction>, kKeyActionCount> kLeftHalfLayout{{
    {SDL_SCANCODE_A, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_D, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_F, SDL_SCANCODE_UNKNOWN},  // ATK
    {SDL_SCANCODE_R, SDL_SCANCODE_UNKNOWN},  // KI
    {SDL_SCANCODE_H, SDL_SCANCODE_UNKNOWN},  // TELEPORT
    {SDL_SCANCODE_G, SDL_SCANCODE_UNKNOWN},  // BLOCK
    {SDL_SCANCODE_T, SDL_SCANCODE_UNKNOWN},  // CHARGE
    {SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN},  // SCREEN_TAB
}};

// The number pad first; the keys beside the arrows for keyboards without one.
constexpr std::array<std::array<SDL_Scancode, kKeysPerAction>, kKeyActionCount> kRightHalfLayout{{
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_PERIOD},      // ATK
    {SDL_SCANCODE_KP_4, SDL_SCANCODE_SEMICOLON},   // KI
    {SDL_SCANCODE_KP_3, SDL_SCANCODE_RSHIFT},      // TELEPORT
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_SLASH},       // BLOCK
    {SDL_SCANCODE_KP_5, SDL_SCANCODE_APOSTROPHE},  // CHARGE
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_RCTRL},       // SCREEN_TAB
}};

// The buttons in KeyAction order after the four directions.
constexpr std::array<InputButton, kInputButtonCount> kActionButtons{
    InputButton::ATK,   InputButton::KI,     InputButton::TELEPORT,
    InputButton::BLOCK, InputButton::CHARGE, InputButton::SCREEN_TAB};

// Guards the arrays indexed by scancode, and also rejects SDL_SCANCODE_UNKNOWN, which here means
// an empty slot and not a key.
bool ValidKey(SDL_Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES;
}
}  // namespace

std::string_view KeyActionName(KeyAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

KeyboardInput::KeyboardInput(KeyboardHalf half) : half_(half) {
    ResetToDefaults();
}

// Each half is stored under its own constant, so LoadLayout and SaveLayout must run after the half
// is set.
const char* KeyboardInput::preferencesKey() const {
    switch (half_) {
        case KeyboardHalf::Left:
            return kLeftHalfKey;
        case KeyboardHalf::Right:
            return kRightHalfKey;
        case KeyboardHalf::Whole:
            break;
    }
    return kPreferencesKey;
}

void KeyboardInput::ResetToDefaults() {
    const auto& defaults = half_ == KeyboardHalf::Left    ? kLeftHalfLayout
                           : half_ == KeyboardHalf::Right ? kRightHalfLayout
                                                          : kDefaultLayout;
    layout_ = defaults;
}

bool KeyboardInput::Uses(SDL_Scancode key) const {
    // Without this check SDL_SCANCODE_UNKNOWN would match the empty slots and count as a key in
    // use.
    if (!ValidKey(key)) return false;
    for (const auto& keys : layout_)
        for (SDL_Scancode k : keys)
            if (k == key) return true;
    return false;
}

void KeyboardInput::Unbind(SDL_Scancode key) {
    if (!ValidKey(key)) return;
    for (auto& keys : layout_)
        for (SDL_Scancode& k : keys)
            if (k == key) k = SDL_SCANCODE_UNKNOWN;
}

SDL_Scancode KeyboardInput::Key(KeyAction action, size_t slot) const {
    if (slot >= kKeysPerAction) return SDL_SCANCODE_UNKNOWN;
    return layout_[static_cast<size_t>(action)][slot];
}

// Takes the key away from wherever it was before writing it, since clearing afterwards would erase
// the new binding too. With the default layout, binding J to slot 1 of KI leaves ATK without a key
// and KI with U and J. An invalid key just empties the slot.
void KeyboardInput::Bind(KeyAction action, size_t slot, SDL_Scancode key) {
    if (slot >= kKeysPerAction) return;
    if (!ValidKey(key)) key = SDL_SCANCODE_UNKNOWN;
    if (key != SDL_SCANCODE_UNKNOWN) {
        for (auto& keys : layout_)
            for (SDL_Scancode& k : keys)
                if (k == key) k = SDL_SCANCODE_UNKNOWN;
    }
    layout_[static_cast<size_t>(action)][slot] = key;
}

void KeyboardInput::SetKey(SDL_Scancode key, bool down) {
    // Only real changes leave an edge. A key-up arriving after ReleaseAll has already released the
    // key is therefore ignored.
    if (!ValidKey(key) || down_[key] == down) return;
    down_[key] = down;
    (down ? pressedSincePoll_ : releasedSincePoll_)[key] = true;
}

void KeyboardInput::ReleaseAll() {
    for (size_t k = 0; k < down_.size(); ++k) SetKey(static_cast<SDL_Scancode>(k), false);
}

bool KeyboardInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Repeats are used up but not applied; otherwise a key still physically down after
            // ReleaseAll would be pressed again by its own auto-repeat.
            if (!event.key.repeat) SetKey(event.key.keysym.scancode, true);
            return true;
        case SDL_KEYUP:
            SetKey(event.key.keysym.scancode, false);
            return true;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has focus never send their key-up here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return false;
        default:
            return false;
    }
}

bool KeyboardInput::ActionHeld(KeyAction action) const {
    for (SDL_Scancode k : layout_[static_cast<size_t>(action)])
        if (ValidKey(k) && down_[k]) return true;
    return false;
}

// Both edges must come from the same key, so pressing one key of an action while releasing its
// other key is no tap. J going down and up between two polls is a tap although ActionHeld finds
// nothing.
bool KeyboardInput::ActionTapped(KeyAction action) const {
    for (SDL_Scancode k : layout_[static_cast<size_t>(action)])
        if (ValidKey(k) && pressedSincePoll_[k] && releasedSincePoll_[k]) return true;
    return false;
}

void KeyboardInput::Poll(InputFrame& frame) {
    // Opposite directions held together give 1 - 1 = 0. Only keys down at the moment of the poll
    // count, so a direction tapped between polls does not move the axis.
    auto axis = [&](KeyAction negative, KeyAction positive) {
        return (ActionHeld(positive) ? 1.0f : 0.0f) - (ActionHeld(negative) ? 1.0f : 0.0f);
    };
    frame.SetAxis(InputAxis::Horizontal, axis(KeyAction::Left, KeyAction::Right));
    frame.SetAxis(InputAxis::Vertical, axis(KeyAction::Down, KeyAction::Up));
    for (size_t b = 0; b < kInputButtonCount; ++b) {
        // The four directions come first in KeyAction, so b = 0 gives action 4 (ATK) and b = 5
        // gives action 9 (SCREEN_TAB).
        const auto action = static_cast<KeyAction>(b + 4);
        if (ActionHeld(action)) frame.Press(kActionButtons[b]);
        if (ActionTapped(action)) frame.Tap(kActionButtons[b]);
    }
    // Cleared only after ActionTapped has read them for every button. The down state stays, so a
    // held key is still held at the next poll.
    pressedSincePoll_.fill(false);
    releasedSincePoll_.fill(false);
}

void KeyboardInput::LoadLayout(const Preferences& preferences) {
    // Starting from the defaults means a missing or rejected entry below only has to be skipped to
    // keep its default keys.
    ResetToDefaults();
    const char* storedAs = preferencesKey();
    if (!preferences.HasKey(storedAs)) return;
    const std::string text = preferences.GetString(storedAs);
    const std::string where = preferences.File().string() + ": " + storedAs;
    // Text that fails to parse becomes a JSON null, so the object check below handles it as well.
    const nlohmann::json doc = ParseJson<nlohmann::json>(text).value_or(nlohmann::json());
    if (!doc.is_object()) {
        inputLog().error("{}: not a JSON object; the default keyboard layout is used", where);
        return;
    }
    for (size_t a = 0; a < kKeyActionCount; ++a) {
        auto it = doc.find(std::string(kActionNames[a]));
        if (it == doc.end()) continue;
        if (!it->is_array() || it->size() > kKeysPerAction) {
            inputLog().error("{}.{}: expected a list of up to {} key names; kept the default", where,
                             kActionNames[a], kKeysPerAction);
            continue;
        }
        // Starts with every slot empty, and the stored list replaces the whole row: a list holding
        // only J leaves slot 1 unbound, and an empty list unbinds the action.
        std::array<SDL_Scancode, kKeysPerAction> keys{};
        bool ok = true;
        for (size_t s = 0; s < it->size() && ok; ++s) {
            const auto& name = (*it)[s];
            if (!name.is_string()) {
                ok = false;
            } else if (!name.get<std::string>().empty()) {
                // SDL answers SDL_SCANCODE_UNKNOWN for a name it does not know, which rejects the
                // whole entry; an empty name skips this and just leaves its slot unbound.
                keys[s] = SDL_GetScancodeFromName(name.get<std::string>().c_str());
                ok = keys[s] != SDL_SCANCODE_UNKNOWN;
            }
        }
        if (!ok) {
            inputLog().error("{}.{}: unknown key name; kept the default", where, kActionNames[a]);
            continue;
        }
        // Reached only when every name in the list was good, so a bad second name never leaves a
        // half-changed row.
        layout_[a] = keys;
    }
    // A key stored for two actions (edited file) keeps only the first action's binding.
    std::array<bool, SDL_NUM_SCANCODES> used{};
    // Checks the finished layout, so it also catches a stored key that clashes with a default kept
    // elsewhere: with U stored for ATK and nothing for KI, ATK comes first and KI loses its
    // default U.
    for (size_t a = 0; a < kKeyActionCount; ++a) {
        for (SDL_Scancode& k : layout_[a]) {
            if (!ValidKey(k)) continue;
            if (used[k]) {
                inputLog().error("{}.{}: key '{}' already does something else; unbound", where,
                                 kActionNames[a], SDL_GetScancodeName(k));
                k = SDL_SCANCODE_UNKNOWN;
            }
            // After an unbinding, k is SDL_SCANCODE_UNKNOWN and this marks index 0, which does no
            // harm because ValidKey skips empty slots before the lookup.
            used[k] = true;
        }
    }
}

bool KeyboardInput::SaveLayout(Preferences& preferences) const {
    nlohmann::json doc = nlohmann::json::object();
    for (size_t a = 0; a < kKeyActionCount; ++a) {
        nlohmann::json keys = nlohmann::json::array();
        // An unbound slot still gets an entry, so a key in slot 1 is read back into slot 1 and
        // does not move up.
        for (SDL_Scancode k : layout_[a]) keys.push_back(ValidKey(k) ? SDL_GetScancodeName(k) : "");
        doc[std::string(kActionNames[a])] = std::move(keys);
    }
    preferences.SetString(preferencesKey(), doc.dump());
    return preferences.Save();
}

}  // namespace bx
