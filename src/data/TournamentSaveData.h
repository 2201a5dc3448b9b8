#pragma once
// The saved bracket of the running tournament (entry "tournament" of the save file): the 16
// fighters of the first round in bracket order, the player's fighter last; every match result in
// bracket order, round after round; the current round; per difficulty whether a tournament was won
// there; the running tournament's difficulty. Also the bracket arithmetic that only reads it.
//
//   auto list = record.FighterListAtRound(record.Round);   // null: no tournament, or a later round
#include "framework/GameTypes.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TournamentSaveData {
    static constexpr int kNumFighter = 16;
    static constexpr int kRounds = 4;  // 8, 4, 2 and 1 matches; Round 4: the tournament is over

    // Round-0 fighter names; the player's is position 15. Null: no tournament running.
    std::optional<std::vector<std::string>> FighterListIndex;
    // 1: the first fighter of the pair went on, 0: the second. Null in a fresh record.
    std::optional<std::vector<int>> ResultList;
    int Round = 0;
    std::vector<bool> IsFirstWinMode;  // one per difficulty: a tournament there was already won
    GameDifficult CurrentDifficult = GameDifficult::EASY;
    // Number of this tournament (counts up with each one joined): the profile names the last one
    // whose prize was paid, so a prize is never paid twice for the same bracket.
    int Serial = 0;

    // An object of the fields above, in that order.
    nlohmann::ordered_json ToJson() const;
    // Empty text: a fresh record. A field that is mistyped, or a bracket that does not add up (a
    // name list that is not 16 names, a round out of range, fewer results than the rounds played),
    // is logged naming source and the field, and the tournament is dropped (the win flags stay).
    static TournamentSaveData FromText(std::string_view text, std::string_view source);

    // The list holds 16 names.
    bool IsOnTournament() const;
    // Results are set too.
    bool IsCorrectData() const;
    // The fighters that reach round (0 to 4) by the results; null when no tournament runs or the
    // round is past the current one.
    std::optional<std::vector<std::string>> FighterListAtRound(int round) const;
    // Position 15 of the list; empty without a tournament.
    std::string PlayerName() const;
    bool IsPlayerAlive() const;
    // The tournament is over and the player won it.
    bool IsChampion() const { return IsCorrectData() && Round >= kRounds && IsPlayerAlive(); }
    // Results the rounds before round need: 8, 12, 14, 15.
    static size_t ResultsBefore(int round);

    bool operator==(const TournamentSaveData&) const = default;
};
