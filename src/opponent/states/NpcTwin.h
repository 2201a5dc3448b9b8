#pragma once
// The computer's twin of a fighter state: the shared state class as it is, plus the way to the
// opponent and its AI. A twin overrides only the steps where the shared state reads the controls
// (or where the opponent's design differs).
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"

template <class TShared>
class NpcTwin : public TShared {
protected:
    using TShared::TShared;

    NpcControl& npc() const { return static_cast<NpcControl&>(this->owner()); }
    AIControl& ai() const { return *npc().aiControl; }
};
