#pragma once
// The controls the game reads: two axes and six buttons, by the names the fight code uses.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace bx {

enum class InputAxis : uint8_t {
    Horizontal,  // -1 left .. +1 right
    Vertical,    // -1 down .. +1 up
};

enum class InputButton : uint8_t {
    ATK,         // attack: combo steps
    KI,          // ki blast
    TELEPORT,    // teleport next to the opponent
    BLOCK,       // guard while held
    CHARGE,      // charge ki while held
    SCREEN_TAB,  // a tap on the screen (skips, mashing in beam contests)
};

inline constexpr size_t kInputAxisCount = 2;
inline constexpr size_t kInputButtonCount = 6;

inline constexpr std::array<std::string_view, kInputAxisCount> kInputAxisNames{"Horizontal", "Vertical"};
inline constexpr std::array<std::string_view, kInputButtonCount> kInputButtonNames{
    "ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SCREEN_TAB"};

inline std::string_view InputAxisName(InputAxis axis) {
    return kInputAxisNames[static_cast<size_t>(axis)];
}
inline std::string_view InputButtonName(InputButton button) {
    return kInputButtonNames[static_cast<size_t>(button)];
}

inline std::optional<InputAxis> FindInputAxis(std::string_view name) {
    for (size_t i = 0; i < kInputAxisCount; ++i)
        if (kInputAxisNames[i] == name) return static_cast<InputAxis>(i);
    return std::nullopt;
}

inline std::optional<InputButton> FindInputButton(std::string_view name) {
    for (size_t i = 0; i < kInputButtonCount; ++i)
        if (kInputButtonNames[i] == name) return static_cast<InputButton>(i);
    return std::nullopt;
}

// What one source saw since the previous frame.
struct InputFrame {
    std::array<float, kInputAxisCount> axes{};     // -1..1
    std::array<bool, kInputButtonCount> held{};    // down now
    std::array<bool, kInputButtonCount> tapped{};  // went down and up again since the last frame

    void Press(InputButton b) { held[static_cast<size_t>(b)] = true; }
    void Tap(InputButton b) { tapped[static_cast<size_t>(b)] = true; }
    void SetAxis(InputAxis a, float v) { axes[static_cast<size_t>(a)] = v; }
};

// Anything that feeds the controls snapshot: keyboard, gamepads, touch controls, a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame: adds what the source sees into frame (which starts cleared), and
    // forgets its taps.
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace bx
