#pragma once
// The player fighter's input snapshot for one frame, read from the engine's controls. The
// states read these fields; nothing else in the fight reads the controls directly.
namespace bx {
class Input;
}

class InputManager {
public:
    // Reads from input; null reads the game's shared controls.
    explicit InputManager(const bx::Input* input = nullptr) : input_(input) {}

    // ---- The snapshot, in the order the fighter reads it ----------------------------------------
    float moveX = 0;          // stick direction, unit length or zero: any deflection is full speed
    float moveY = 0;          // +1 up
    bool attack = false;      // "ATK" pressed this frame
    bool charge = false;      // "CHARGE" held
    bool blockPress = false;  // "BLOCK" pressed this frame
    bool blockHold = false;   // "BLOCK" held
    bool ki = false;          // "KI" pressed this frame
    bool teleport = false;    // "TELEPORT" pressed this frame
    bool screenTab = false;   // "SCREEN_TAB" pressed this frame

    // Fills the snapshot from the controls; once per frame, before the state runs.
    void UpdateInput();

    void SetSource(const bx::Input* input) { input_ = input; }
    const bx::Input* source() const { return input_; }

    // A stick pushed less than this (length) counts as released.
    static constexpr float kDeadLength = 1e-3f;

private:
    const bx::Input* input_;
};
