/*
 * Collects input from the keyboard, the gamepads and added sources into one stored snapshot that
 * the read methods look up. Events only change state inside the device objects; Update later polls
 * each source into a frame of its own, merges the frames and compares the result with the previous
 * held state to find presses and releases. InputSystemHost keeps the system that calls Update
 * registered with a world while the component lives.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

namespace bx {
namespace {
// Keeps an InputSystem on its world for as long as the object lives.
class InputSystemHost final : public Component {
public:
    // The pointer is kept beside the system so that AttachInput can tell which Input this host
    // serves.
    explicit InputSystemHost(Input& input) : system_(input), input_(&input) {}
    const Input* input() const { return input_; }

protected:
    // The world is handed the address of a member, so OnDestroy must take it back before this
    // component's memory goes.
    void Awake() override { world().AddSystem(&system_); }
    void OnDestroy() override { world().RemoveSystem(&system_); }

private:
    InputSystem system_;
    const Input* input_;
};
}  // namespace

Input::Input(const Preferences* preferences, KeyboardHalf half) : keyboard_(half) {
    ReloadLayout(preferences);
    sources_.reserve(8);
}

void Input::ReloadLayout(const Preferences* preferences) {
    keyboard_.LoadLayout(preferences ? *preferences : Preferences::Shared());
    gamepads_.LoadLayout(preferences ? *preferences : Preferences::Shared());
}

namespace {
Input* g_shared = nullptr;  // set once Shared() made the game's controls
}  // namespace

Input& Input::Shared() {
    static Input input;
    g_shared = &input;
    return input;
}

void Input::ClearShared() {
    if (g_shared) g_shared->Clear();
}

// Null and repeated sources are ignored: a source listed twice would be polled twice a frame and
// its axes added twice.
void Input::AddSource(InputSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    std::erase(sources_, source);
}

void Input::UseKeyboardHalf(KeyboardHalf half, const Preferences* preferences) {
    // Asking for the half already in use returns before the reload, so bindings changed since the
    // last load stay.
    if (keyboard_.half() == half) return;
    keyboard_.SetHalf(half);
    keyboard_.LoadLayout(preferences ? *preferences : Preferences::Shared());
}

// HandleEvent calls itself on each follower, so following oneself would never end. Only that
// direct case is refused; callers must not link Inputs in a longer ring.
void Input::AddFollower(Input* follower) {
    if (follower && follower != this &&
        std::find(followers_.begin(), followers_.end(), follower) == followers_.end())
        followers_.push_back(follower);
}

void Input::RemoveFollower(Input* follower) {
    std::erase(followers_, follower);
}

bool Input::HandleEvent(const SDL_Event& event) {
    // Both devices are called before the results are combined, so a key event used by one never
    // hides it from the other.
    const bool key = keyboard_.HandleEvent(event);
    const bool pad = gamepads_.HandleEvent(event);
    for (Input* follower : followers_) follower->HandleEvent(event);
    return key || pad;
}

void Input::Merge(InputSource& source, InputFrame& merged) {
    // A fresh frame per source is needed because SetAxis overwrites: in a shared frame the last
    // source would replace the sum.
    InputFrame frame;
    source.Poll(frame);
    for (size_t a = 0; a < kInputAxisCount; ++a) merged.axes[a] += frame.axes[a];
    for (size_t b = 0; b < kInputButtonCount; ++b) {
        merged.held[b] = merged.held[b] || frame.held[b];
        merged.tapped[b] = merged.tapped[b] || frame.tapped[b];
    }
}

void Input::Update() {
    InputFrame merged;
    // Raw keys first: polling the keyboard forgets what was pressed since the last snapshot.
    keysHeld_ = keyboard_.keysDown();
    keysPressed_ = keyboard_.keysPressedSincePoll();
    padHeld_ = gamepads_.ButtonsDown();
    padPressed_ = gamepads_.ButtonsPressedSincePoll();
    if (keyboardEnabled) {
        Merge(keyboard_, merged);
    } else {
        InputFrame discard;  // still forgets its taps, so none wait for the keyboard's return
        keyboard_.Poll(discard);
        keysHeld_.fill(false);
        keysPressed_.fill(false);
    }
    Merge(gamepads_, merged);
    for (size_t i = 0; i < sources_.size(); ++i) Merge(*sources_[i], merged);

    // Opposite inputs cancel: a left key (-1) with a stick at +0.4 gives -0.6, while +1 and +0.4
    // are limited to 1.
    for (size_t a = 0; a < kInputAxisCount; ++a) axes_[a] = Clamp(merged.axes[a], -1.0f, 1.0f);
    for (size_t b = 0; b < kInputButtonCount; ++b) {
        ButtonState& s = buttons_[b];
        const bool was = s.held;
        s.held = merged.held[b];
        // A tap inside one frame is both a press and a release, so it is never lost.
        s.pressed = (s.held && !was) || merged.tapped[b];
        // A held key let go and pressed again between two updates has was and held both true; the
        // tap still reports both edges.
        s.released = (was && !s.held) || merged.tapped[b];
    }
}

void Input::Clear() {
    // ReleaseAll records releases, which could complete a tap for a key just pressed, so the
    // discarded poll drops them.
    keyboard_.ReleaseAll();
    InputFrame discard;
    keyboard_.Poll(discard);
    axes_.fill(0);
    buttons_.fill(ButtonState{});
    keysHeld_.fill(false);
    keysPressed_.fill(false);
    padHeld_.fill(false);
    padPressed_.fill(false);
}

bool Input::KeyHeld(int key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keysHeld_[static_cast<size_t>(key)];
}

bool Input::KeyPressed(int key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keysPressed_[static_cast<size_t>(key)];
}

// Unlike key codes, 0 is a real button here (A), so only negative numbers are refused at the low
// end.
bool Input::PadButtonHeld(int button) const {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && padHeld_[static_cast<size_t>(button)];
}

bool Input::PadButtonPressed(int button) const {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && padPressed_[static_cast<size_t>(button)];
}

float Input::GetAxis(std::string_view name) const {
    auto axis = FindInputAxis(name);
    return axis ? Axis(*axis) : 0.0f;
}

bool Input::GetButton(std::string_view name) const {
    auto b = FindInputButton(name);
    // Tests whether the name was found, not its value, so ATK with enum value 0 still works.
    return b && Held(*b);
}

bool Input::GetButtonDown(std::string_view name) const {
    auto b = FindInputButton(name);
    return b && Pressed(*b);
}

bool Input::GetButtonUp(std::string_view name) const {
    auto b = FindInputButton(name);
    return b && Released(*b);
}

void InputSystem::RunPhase(FramePhase phase, World&) {
    if (phase == FramePhase::Input) input_.Update();
}

void AttachInput(World& world, Input& input) {
    for (Component* c : world.components()) {
        auto* host = dynamic_cast<InputSystemHost*>(c);
        // A host already destroyed or serving another Input does not count, so one world can
        // update several Inputs.
        if (host && !host->destroyed() && host->input() == &input) return;
    }
    GameObject* object = world.CreateObject("[InputSystem]");
    world.DontDestroyOnLoad(object);
    object->AddComponent<InputSystemHost>(input);
}

}  // namespace bx
