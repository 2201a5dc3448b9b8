#pragma once
// Loads the five configuration tables at boot, one per frame, and keeps them for the run.
#include "flow/ConfigTables.h"
#include "framework/SingletonMono.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

class ConfigDataManager : public Orvelkit::SingletonMono<ConfigDataManager> {
public:
    static inline std::unique_ptr<ConfigBattleMap> configBattleMap;
    static inline std::unique_ptr<ConfigFighter> configFighter;
    static inline std::unique_ptr<ConfigAI> configAI;
    static inline std::unique_ptr<ConfigGameMode> configGameMode;
    static inline std::unique_ptr<ConfigDailyMission> configDailyMission;

    static constexpr int kTableCount = 5;
    // A table that is still missing after this many frames stops the boot (about 2 s at 60 Hz):
    // a file that is absent or broken on disk will not mend itself.
    static constexpr int kMaxAttempts = 120;

    // The loading routine: one table per frame; callBack once all five are loaded. When a table
    // cannot be loaded in kMaxAttempts frames it logs why, sets FailureMessage() and calls
    // onFailed (if given) instead of callBack.
    bx::Routine ProgressLoadConfig(std::function<void()> callBack,
                                   std::function<void(const std::string&)> onFailed = {});
    // Starts ProgressLoadConfig on this component.
    void Init(std::function<void()> callBack, std::function<void(const std::string&)> onFailed = {});

    // One attempt at table `index` (0 to 4, in loading order); true when its field is now set,
    // else why not in reason.
    static bool LoadTable(int index, std::string* reason = nullptr);
    // Every table at once, for tools and tests; false (logged) when one fails.
    static bool LoadAll();
    static const char* TablePath(int index);
    static bool Loaded();
    static void Clear();
    // Empty unless the loading routine gave up.
    static const std::string& FailureMessage() { return failureMessage_; }

protected:
    void Awake() override;

private:
    static inline std::string failureMessage_;
};
