#pragma once
// Makes the player fighter's state objects by kind, so the states can be written (and swapped
// in tests) without touching PlayerControl. Each state's author registers its class once at
// start-up, next to the component registrations:
//
//   PlayerStateFactory::Shared().Register<PlayerIdleState>(PlayerStateKind::Idle);
//   PlayerStateFactory::Shared().Register<PlayerAtkComboState>(PlayerStateKind::AtkCombo);  // (owner,
//   comboIndex)
//
// A kind with nothing registered is made as a NullState: the fighter still has an object for
// every state and simply does nothing in that one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "fighter/states/BasicState.h"

class PlayerControl;

enum class PlayerStateKind : uint8_t {
    Idle,
    Move,
    AtkCombo,  // one object per combo step, made with its combo index
    Dash,
    Block,
    Counter,
    ChargeEnergy,
    NormalMove,
    UltimateMove,  // the default ultimate kind
    UltimateMoveS1,
    UltimateMoveS2,
    UltimateMoveS3,
    SuperMove,
    HitNormal,
    HitHard,
    Dead,
    Win,
};
inline constexpr size_t kPlayerStateKindCount = 17;

class PlayerStateFactory {
public:
    // comboIndex is the combo step (0 to 3) for AtkCombo and 0 for every other kind.
    using Maker = std::function<std::unique_ptr<BasicState>(PlayerControl& owner, int comboIndex)>;

    // The game's factory.
    static PlayerStateFactory& Shared();

    void Register(PlayerStateKind kind, Maker maker);
    // A state class made from (PlayerControl*) or, for the combo steps, (PlayerControl*, int).
    template <class TState>
    void Register(PlayerStateKind kind) {
        Register(kind, [](PlayerControl& owner, int comboIndex) -> std::unique_ptr<BasicState> {
            if constexpr (std::is_constructible_v<TState, PlayerControl*, int>) {
                return std::make_unique<TState>(&owner, comboIndex);
            } else {
                (void)comboIndex;
                return std::make_unique<TState>(&owner);
            }
        });
    }
    bool Has(PlayerStateKind kind) const;

    // A new state of that kind owned by owner; a NullState when the kind has no maker (or its
    // maker gave nothing).
    std::unique_ptr<BasicState> Make(PlayerStateKind kind, PlayerControl& owner, int comboIndex = 0) const;

    // The ultimate kind a power level's ultimateCustom names: "S1", "S2", "S3", else the default.
    static PlayerStateKind UltimateKindFor(std::string_view ultimateCustom);

private:
    std::array<Maker, kPlayerStateKindCount> makers_{};
};
