#pragma once
// What the animation driver asks about the fighter it dresses: the fighter table's
// `skin_texture_id` of the chosen player fighter or opponent. The game manager, which holds the
// next match's choices and reads the fighter table, implements it on its component; the driver
// finds it among the world's components, so the fighter never includes the game flow.
class IFighterBodyChoice {
public:
    virtual ~IFighterBodyChoice() = default;
    // isPlayer: the player's fighter (object tagged "PLAYER"), else the opponent.
    // Non-zero selects the alternative body.
    virtual int skinTextureId(bool isPlayer) const = 0;
};
