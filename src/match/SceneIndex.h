#pragma once
// The scenes of the game by build index: the battle scene and the menu scene are entered and
// left through these.
struct SceneIndex {
    static constexpr int BootScene = 0;
    static constexpr int EmptyScene = 1;
    static constexpr int MainScene = 2;
    static constexpr int Battle = 3;
};
