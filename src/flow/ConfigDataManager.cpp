/*
 * Loads the five JSON tables into static pointers, all in one call or spread over frames by a
 * routine that retries. Both ways go through LoadTable, which replaces one pointer at a time. For
 * the fighter table it also passes names and prices on to FighterCatalog, so the catalog follows
 * that table. A pointer is null until its table has loaded, and again after a failed reload or
 * Clear.
 */
#include "flow/ConfigDataManager.h"

#include "data/FighterCatalog.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

#include <array>

namespace {

auto& dataLog = bx::log::Get("data");

// The order must match the cases of LoadTable: index 4 is the daily missions in both. The paths
// carry no ending; ".json" is added for messages.
constexpr std::array<const char*, ConfigDataManager::kTableCount> kPaths = {
    "DataTable/ConfigBattleMap", "DataTable/ConfigFighter", "DataTable/ConfigAI", "DataTable/ConfigGameMode",
    "DataTable/ConfigDailyMission"};

// The table is filled apart and returned only once FromJson accepts it, so a partly read one is
// never published. On failure the result is null and the cause goes to reason, if given.
template <class TTable>
std::unique_ptr<TTable> LoadAsset(const char* path, std::string* reason) {
    const bx::Json* json = bx::Resources::LoadJson(path);
    if (!json) {
        if (reason) *reason = "the asset is missing or is not valid JSON";
        return nullptr;
    }
    auto table = std::make_unique<TTable>();
    if (!table->FromJson(*json, std::string(path) + ".json")) {
        if (reason) *reason = "the asset is not a table of the expected kind";
        return nullptr;
    }
    return table;
}

// Without a fighter table this publishes an empty list, so a failed reload does not leave old
// fighters in the catalog.
void PublishFighters() {
    std::vector<FighterUnlock> fighters;
    if (ConfigDataManager::configFighter) {
        for (const auto& record : ConfigDataManager::configFighter->records) {
            fighters.push_back({record.name, record.price_type, record.unlock_price});
        }
    }
    FighterCatalog::Set(std::move(fighters));
}

}  // namespace

void ConfigDataManager::Awake() {
    // Lives for the whole run, like the tables it loads.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
}

const char* ConfigDataManager::TablePath(int index) {
    return index >= 0 && index < kTableCount ? kPaths[size_t(index)] : "";
}

bool ConfigDataManager::LoadTable(int index, std::string* reason) {
    const char* path = TablePath(index);
    switch (index) {
        case 0:
            // The assignment comes before the test: a failed reload frees the previous table too,
            // and pointers into its records are then invalid.
            return (configBattleMap = LoadAsset<ConfigBattleMap>(path, reason)) != nullptr;
        case 1:
            configFighter = LoadAsset<ConfigFighter>(path, reason);
            PublishFighters();
            return configFighter != nullptr;
        case 2:
            return (configAI = LoadAsset<ConfigAI>(path, reason)) != nullptr;
        case 3:
            return (configGameMode = LoadAsset<ConfigGameMode>(path, reason)) != nullptr;
        case 4:
            return (configDailyMission = LoadAsset<ConfigDailyMission>(path, reason)) != nullptr;
        default:
            if (reason) *reason = "no such table";
            return false;
    }
}

bool ConfigDataManager::LoadAll() {
    bool all = true;
    for (int i = 0; i < kTableCount; ++i) {
        std::string reason;
        // Goes on after a failure, so one run logs each table that is broken.
        if (!LoadTable(i, &reason)) {
            dataLog.error("{}.json: {}", TablePath(i), reason);
            all = false;
        }
    }
    return all;
}

bool ConfigDataManager::Loaded() {
    return configBattleMap && configFighter && configAI && configGameMode && configDailyMission;
}

void ConfigDataManager::Clear() {
    configBattleMap.reset();
    configFighter.reset();
    configAI.reset();
    configGameMode.reset();
    configDailyMission.reset();
    failureMessage_.clear();
    FighterCatalog::Set({});
}

bx::Routine ConfigDataManager::ProgressLoadConfig(std::function<void()> callBack,
                                                  std::function<void(const std::string&)> onFailed) {
    failureMessage_.clear();
    for (int index = 0; index < kTableCount; ++index) {
        std::string reason;
        int attempts = 1;
        // The first try counts as attempt 1, so the routine gives up at the 120th failure, after
        // 119 waits. Tables loaded before that stay loaded.
        while (!LoadTable(index, &reason)) {
            if (attempts == kMaxAttempts) {
                failureMessage_ = std::string("The game data could not be loaded: ") + TablePath(index) +
                                  ".json (" + reason + ", " + std::to_string(attempts) + " attempts)";
                dataLog.critical("{}", failureMessage_);
                if (onFailed) onFailed(failureMessage_);
                co_return;
            }
            ++attempts;
            co_await bx::NextFrame{};  // the same table again next frame
        }
        // No wait after the last table: five clean loads take four waits, and callBack runs in the
        // frame of the fifth.
        if (index + 1 < kTableCount) co_await bx::NextFrame{};  // one table per frame
    }
    if (callBack) callBack();
}

void ConfigDataManager::Init(std::function<void()> callBack,
                             std::function<void(const std::string&)> onFailed) {
    StartRoutine(ProgressLoadConfig(std::move(callBack), std::move(onFailed)));
}
