/*
 * Builds a report on the stored data in a given directory without changing any of it. InspectSaves
 * adds two sections to one JSON document: the keyed save file, chosen and decoded by the same
 * DecodeSet that loading uses, and the profile kept as text inside the preferences file. Both
 * helpers also append to the shared SaveInspection, with problems for data that cannot be used as
 * stored and notes for plain facts. A bad part is recorded and the inspection goes on with the
 * rest.
 */
#include "data/SaveInspector.h"

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/GameSaveData.h"
#include "data/SaveGameManager.h"
#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::optional<std::string> ReadIfPresent(const fs::path& file, std::vector<std::string>& problems) {
    std::error_code ec;
    // Passing ec keeps exists from throwing; a path that cannot be examined counts as absent.
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* SourceName(Orvelkit::SaveSetRead::Source source) {
    switch (source) {
        case Orvelkit::SaveSetRead::Source::Current:
            return "current";
        case Orvelkit::SaveSetRead::Source::Backup:
            return "backup";
        default:
            return "none";
    }
}

Json InspectSaveFile(const fs::path& dir, std::string_view key, SaveInspection& out) {
    const std::string name(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME);
    const fs::path current = dir / name;
    const fs::path backup = dir / Orvelkit::SaveGameManager::BackupName(name);
    // DecodeSet takes file contents, so any directory can be inspected, whereas ReadSet goes
    // through the game's own DataDirectory.
    auto read = Orvelkit::SaveGameManager::DecodeSet(ReadIfPresent(current, out.problems),
                                                     ReadIfPresent(backup, out.problems), key);
    Json result = Json::object();
    result["file"] = current.string();
    result["loadedFrom"] = SourceName(read.source);
    if (!read.currentProblem.empty()) {
        out.problems.push_back(current.string() + ": " + read.currentProblem +
                               (read.source == Orvelkit::SaveSetRead::Source::Backup
                                    ? " (the game loads the backup instead)"
                                    : ""));
    }
    if (!read.backupProblem.empty()) out.problems.push_back(backup.string() + ": " + read.backupProblem);
    if (!read.currentExists && !read.backupExists) out.notes.push_back("save file: none written yet");
    Json records = Json::object();
    for (size_t i = 0; i < read.container.keys.size(); ++i) {
        const std::string& entry = read.container.keys[i];
        // Indexing by the key's position is in range because Parse sizes values to match keys.
        const auto& value = read.container.values[i];
        if (!value) {
            records[entry] = nullptr;
            continue;
        }
        // Each record is JSON text inside a JSON string. Parsing it again shows it as a nested
        // object in the report; text that is not an object is kept raw so that its content can
        // still be seen.
        auto record = bx::ParseJson<Json>(*value);
        if (!record || !record->is_object()) {
            out.problems.push_back(current.string() + ": record '" + entry + "' is not a JSON object");
            records[entry] = *value;
        } else {
            records[entry] = std::move(*record);
        }
    }
    result["records"] = std::move(records);
    if (read.source != Orvelkit::SaveSetRead::Source::None) {
        out.notes.push_back(std::string("save file: ") + SourceName(read.source) + " file, " +
                            std::to_string(read.container.keys.size()) + " records");
    }
    return result;
}

Json InspectProfile(const fs::path& dir, SaveInspection& out) {
    const fs::path file = dir / "preferences.json";
    Json result = Json::object();
    result["file"] = file.string();
    auto text = ReadIfPresent(file, out.problems);
    // The stored field is null whenever no profile text can be reached, so the section has the
    // same shape in each outcome.
    if (!text) {
        out.notes.push_back("profile: none stored yet");
        result["stored"] = nullptr;
        return result;
    }
    auto preferences = bx::ParseJson<Json>(*text);
    if (!preferences || !preferences->is_object()) {
        out.problems.push_back(file.string() + ": the preferences are not a JSON object");
        result["stored"] = nullptr;
        return result;
    }
    auto stored = preferences->find(DataManager::kProfileKey);
    if (stored == preferences->end()) {
        out.notes.push_back("profile: none stored yet");
        result["stored"] = nullptr;
        return result;
    }
    if (!stored->is_string()) {
        out.problems.push_back(file.string() + ": 'SAVE_GAME_DATA' is not a string");
        // The value is shown whatever its type, so the report reveals what took the place of the
        // text.
        result["stored"] = *stored;
        return result;
    }
    // A reference into preferences, not a copy; it holds because preferences is neither changed
    // nor moved before the function returns.
    const std::string& profileText = stored->get_ref<const std::string&>();
    auto profile = bx::ParseJson<Json>(profileText);
    // The length is tested along with the parse, so a short text is refused even when it is a
    // valid object such as {}. When both tests fail, the message names the length.
    if (profileText.size() < DataManager::kMinProfileLength || !profile || !profile->is_object()) {
        out.problems.push_back(
            file.string() + ": 'SAVE_GAME_DATA' is not a profile (" +
            (profileText.size() < DataManager::kMinProfileLength ? "too short" : "not a JSON object") +
            "); the game would start a new profile");
        result["stored"] = profileText;
        return result;
    }
    // Read it as the game does and report every field the game would not accept.
    bx::log::Capture capture;
    const GameSaveData data = GameSaveData::FromJson(*profile, "SAVE_GAME_DATA", DateTimeHelper::GetClock());
    for (const std::string& line : capture.Lines()) {
        // The name given to FromJson doubles as the search text: lines that mention it are taken
        // as being about this profile, and other log output is ignored.
        if (line.find("SAVE_GAME_DATA") != std::string::npos)
            out.problems.push_back(file.string() + ": " + line);
    }
    out.notes.push_back("profile: " + std::to_string(data.unlockCharacter.size()) + " fighters, " +
                        std::to_string(data.zeni) + " Zeni, " + std::to_string(data.diamond) + " Diamonds, " +
                        std::to_string(data.playedDay) + " days played");
    // Moved only now, because FromJson above still needed the parsed profile. The report shows the
    // stored fields, not the values as converted.
    result["stored"] = std::move(*profile);
    return result;
}

}  // namespace

SaveInspection InspectSaves(const fs::path& dataDirectory, std::string_view deviceKey) {
    SaveInspection out;
    out.document = Json::object();
    std::error_code ec;
    out.document["dataDirectory"] = dataDirectory.string();
    // Without a directory the document holds only its path, and neither section is added.
    if (!fs::is_directory(dataDirectory, ec)) {
        out.problems.push_back(dataDirectory.string() + ": no such directory");
        return out;
    }
    out.document["saveFile"] = InspectSaveFile(dataDirectory, deviceKey, out);
    out.document["profile"] = InspectProfile(dataDirectory, out);
    return out;
}
