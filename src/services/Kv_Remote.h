#pragma once
// Reads the remote settings into the game-wide service object: the latest published version and
// its notes, the seasonal switch, the daily limit of rewarded ads. The values are there from the
// first frame (the cached ones, else the authored defaults); one fetch per start replaces them when
// it succeeds. The fetch runs off the frame loop, so nothing waits on the network. A newer
// published version is offered once a run, a second after start or when it arrives, but never
// over a fight or the boot: then it waits for the menus.
//
// The address is the stored preference "RemoteSettingsUrl"; none is set by default, and then the
// authored defaults (or an earlier fetch's cached values) hold.
#include <memory>
#include <string>

#include "framework/GameConfig.h"
#include "framework/SingletonMono.h"
#include "platform/core/Routine.h"

namespace bx {
class RemoteConfig;
enum class RemoteFetchStatus;
}  // namespace bx

class Kv_Remote : public Orvelkit::SingletonMono<Kv_Remote> {
public:
    static constexpr const char* kUrlPreference = "RemoteSettingsUrl";

    // ---- Authored defaults ---------------------------------------------------------------------
    std::string Version;     // latest published version; empty: none known, no update offered
    std::string UpdateNote;  // its notes, items separated by ';'
    int MaxRewardAds = GameConfig::MAX_VIEW_ADS_REWARD;
    float timeoutSeconds = 4.0f;      // the fetch gives up after this long
    float updateOfferSeconds = 1.0f;  // unscaled seconds after start before the update check

    Kv_Remote();
    ~Kv_Remote() override;

    // Copies the service's values (or the defaults) into Q_Interface.
    void AddVariable();
    // The last fetch's outcome; none until one ended.
    bool fetchEnded() const { return fetchEnded_; }
    bool fetchSucceeded() const { return fetchSucceeded_; }
    // For tests: uses this service instead of the one made from the preference (before Awake).
    void UseService(std::unique_ptr<bx::RemoteConfig> service);

    // Fields: Version, UpdateNote, MaxRewardAds, timeoutSeconds, updateOfferSeconds.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnFetched(bx::RemoteFetchStatus status);
    bx::Routine OfferUpdateLater();
    bool OfferMayShowNow();

    std::unique_ptr<bx::RemoteConfig> service_;
    bool fetchEnded_ = false;
    bool fetchSucceeded_ = false;
    bool newerPublished_ = false;  // the values name a version newer than this build
    bool updateChecked_ = false;   // the time before the offer passed
    bool updateOffered_ = false;   // at most one offer a run
};
