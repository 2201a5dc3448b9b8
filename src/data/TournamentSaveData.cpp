/*
 * Turns a tournament bracket into JSON and back, and replays its results to tell who is still in.
 * FromText reads the fields one by one, then cross-checks names, round and results and drops a
 * bracket that fails. The queries build on each other: FighterListAtRound halves the name list
 * once per round played, and IsPlayerAlive looks for the player's name in what is left.
 */
#include "data/TournamentSaveData.h"

#include <algorithm>

#include "framework/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"

namespace {

using Json = nlohmann::ordered_json;

auto& Log() {
    static auto& log = bx::log::Get("data");
    return log;
}

// An array of integers (bools taken as 0/1 are refused: a result is a number); false when mistyped.
bool ReadInts(const Json& json, const char* key, std::optional<std::vector<int>>& out,
              std::string_view source) {
    const auto it = json.find(key);
    // A missing or null field counts as success and leaves out untouched.
    if (it == json.end() || it->is_null()) return true;
    if (it->is_array()) {
        std::vector<int> values;
        for (const Json& item : *it) {
            if (!item.is_number_integer()) {
                // Clearing makes the size test below fail, while an empty array still passes it
                // with 0 equal to 0.
                values.clear();
                break;
            }
            values.push_back(item.get<int>());
        }
        if (values.size() == it->size()) {
            out = std::move(values);
            return true;
        }
    }
    Log().error("{}: field '{}' is not an array of integers ({})", source, key, it->dump());
    return false;
}

}  // namespace

size_t TournamentSaveData::ResultsBefore(int round) {
    size_t total = 0;
    // n is the number of fighters entering round r. For round 2 the loop adds 8 and then 4, giving
    // 12; past round 4 the total stays at 15.
    for (int r = 0, n = kNumFighter; r < round && r < kRounds; ++r, n /= 2) total += size_t(n / 2);
    return total;
}

Json TournamentSaveData::ToJson() const {
    Json json = Json::object();
    json["FighterListIndex"] = FighterListIndex ? Json(*FighterListIndex) : Json();
    json["ResultList"] = ResultList ? Json(*ResultList) : Json();
    json["Round"] = Round;
    json["IsFirstWinMode"] = IsFirstWinMode;
    json["CurrentDifficult"] = static_cast<int>(CurrentDifficult);
    json["Serial"] = Serial;
    return json;
}

TournamentSaveData TournamentSaveData::FromText(std::string_view text, std::string_view source) {
    TournamentSaveData d;
    if (!text.empty()) {
        // Unparsable text becomes a null value here, so the object test below catches it together
        // with valid JSON of another type.
        const Json json = bx::ParseJson<Json>(text).value_or(Json());
        if (!json.is_object()) {
            Log().error("{}: not a JSON object; no tournament is running", source);
        } else {
            Orvelkit::JsonReader reader(source, Log());
            bool whole = true;
            if (json.contains("FighterListIndex") && !json["FighterListIndex"].is_null()) {
                std::vector<std::string> names;
                if (reader.Read(json, "FighterListIndex", names)) {
                    d.FighterListIndex = std::move(names);
                } else {
                    whole = false;
                }
            }
            // ReadInts stands left of && so that it runs, and logs, even when the names were
            // already mistyped.
            whole = ReadInts(json, "ResultList", d.ResultList, source) && whole;
            reader.Read(json, "Round", d.Round);
            if (const auto it = json.find("IsFirstWinMode"); it != json.end() && !it->is_null()) {
                if (it->is_array() &&
                    std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_boolean(); })) {
                    for (const Json& v : *it) d.IsFirstWinMode.push_back(v.get<bool>());
                } else {
                    Log().error("{}: field 'IsFirstWinMode' is not an array of booleans; all false", source);
                }
            }
            reader.ReadEnum(json, "CurrentDifficult", d.CurrentDifficult, kGameDifficultCount);
            reader.Read(json, "Serial", d.Serial);
            // A bracket that does not add up would send the player to a wrong or missing opponent.
            const char* wrong = nullptr;
            if (!whole) {
                wrong = "a mistyped field";
            } else if (d.FighterListIndex && d.FighterListIndex->size() != size_t(kNumFighter)) {
                wrong = "field 'FighterListIndex' does not hold 16 names";
            } else if (d.Round < 0 || d.Round > kRounds) {
                wrong = "field 'Round' is out of 0 to 4";
            } else if (d.FighterListIndex && d.ResultList && d.ResultList->size() < ResultsBefore(d.Round)) {
                wrong = "field 'ResultList' is shorter than the rounds played";
            } else if (d.FighterListIndex && !d.ResultList) {
                wrong = "field 'ResultList' is missing";
            }
            if (wrong && d.FighterListIndex) {
                Log().error("{}: {}; the running tournament is dropped", source, wrong);
                // Names, results and round go together because FighterListAtRound reads them as
                // one; difficulty and Serial are kept.
                d.FighterListIndex.reset();
                d.ResultList.reset();
                d.Round = 0;
            }
        }
    }
    // Reached for empty text and dropped brackets too, so there is a flag for each difficulty; a
    // longer list is not cut.
    if (d.IsFirstWinMode.size() < size_t(kGameDifficultCount))
        d.IsFirstWinMode.resize(kGameDifficultCount, false);
    return d;
}

bool TournamentSaveData::IsOnTournament() const {
    return FighterListIndex && FighterListIndex->size() == size_t(kNumFighter);
}

bool TournamentSaveData::IsCorrectData() const {
    return ResultList.has_value() && IsOnTournament();
}

// Replays the bracket from the first round: result k of a round picks name 2k when nonzero and
// 2k+1 when zero. Position 15 goes on with a 0 at result 7 and lands at position 7, so the
// player's fighter stays last while it wins.
std::optional<std::vector<std::string>> TournamentSaveData::FighterListAtRound(int round) const {
    if (!IsCorrectData() || round > Round || round < 0) return std::nullopt;
    std::vector<std::string> list = *FighterListIndex;
    size_t offset = 0;
    for (int r = 0; r < round && list.size() > 1; ++r) {
        const size_t pairs = list.size() / 2;
        // offset is where this round's results begin: 0, 8, 12, then 14. The fields are public, so
        // the length is tested here as well as in FromText.
        if (offset + pairs > ResultList->size()) {
            Log().error("tournament: {} results for round {}; the bracket is cut short", ResultList->size(),
                        r);
            return std::nullopt;
        }
        std::vector<std::string> next;
        next.reserve(pairs);
        for (size_t k = 0; k < pairs; ++k)
            next.push_back((*ResultList)[offset + k] != 0 ? list[2 * k] : list[2 * k + 1]);
        offset += pairs;
        list = std::move(next);
    }
    return list;
}

std::string TournamentSaveData::PlayerName() const {
    return IsOnTournament() ? FighterListIndex->back() : std::string();
}

bool TournamentSaveData::IsPlayerAlive() const {
    // At Round 4 a single name is left, so being alive then means having won, which IsChampion
    // relies on.
    const auto list = FighterListAtRound(Round);
    if (!list) return false;
    return std::find(list->begin(), list->end(), PlayerName()) != list->end();
}
