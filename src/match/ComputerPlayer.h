#pragma once
// The player's side of a match played by the computer: the fighter the match manager's
// playerFactory builds for computer-against-computer runs. It is the opponent's fighter class on the
// player's side (NpcControl::CreateOnPlayerSide), deciding with an AI record of the match's
// difficulty drawn from the world's random numbers as the game manager draws the opponent's.
//
//   InGameManager::I().playerFactory = &MakeComputerPlayer;   // before the battle's first frame
class BaseCharacter;
class InGameManager;
struct ConfigFighterRecord;

// Null (logged) when the fighter cannot be built. The match sets it up from the record afterwards.
BaseCharacter* MakeComputerPlayer(InGameManager& match, const ConfigFighterRecord& record);
