/*
 * Puts the remote settings into Q_Interface from Awake, using what the service holds before the
 * fetch, and again from OnFetched once the fetch succeeds. Each pass also works out anew whether a
 * newer version is published. The dialog is opened from Update alone, which polls that result
 * together with the flag OfferUpdateLater sets and the active scene, so these conditions may come
 * true in any order.
 */
#include "services/Kv_Remote.h"

#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/Preferences.h"
#include "platform/templates/FieldReader.h"
#include "services/Q_Interface.h"
#include "services/VersionNumber.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("services");
    return log;
}
}  // namespace

// Defined here because the header only forward-declares RemoteConfig, and the unique_ptr needs the
// full type to delete it.
Kv_Remote::Kv_Remote() = default;
Kv_Remote::~Kv_Remote() = default;

void Kv_Remote::ReadFields(bx::FieldReader& fields) {
    fields.Read("Version", Version);
    fields.Read("UpdateNote", UpdateNote);
    fields.Read("MaxRewardAds", MaxRewardAds);
    fields.Read("timeoutSeconds", timeoutSeconds);
    fields.Read("updateOfferSeconds", updateOfferSeconds);
}

void Kv_Remote::UseService(std::unique_ptr<bx::RemoteConfig> service) {
    service_ = std::move(service);
}

void Kv_Remote::Awake() {
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    if (!service_) {
        bx::FetchOptions options;
        options.timeoutSeconds = timeoutSeconds;
        service_ = std::make_unique<bx::HttpRemoteConfig>(bx::Preferences::Shared().GetString(kUrlPreference),
                                                          options);
    }
    // Runs before Fetch, so the game has values at once and a fetched answer is written over them,
    // not the reverse.
    AddVariable();
    service_->Fetch([this](bx::RemoteFetchStatus status) { OnFetched(status); });
}

void Kv_Remote::Start() {
    StartRoutine(OfferUpdateLater());
}

void Kv_Remote::Update() {
    if (service_) service_->Update();
    if (updateChecked_ && newerPublished_ && !updateOffered_ && OfferMayShowNow()) {
        // Set before the dialog opens, so later frames cannot open it again.
        updateOffered_ = true;
        Q_Interface::I().ShowUpdateDialog();
    }
}

bool Kv_Remote::OfferMayShowNow() {
    // Not over a fight (the first launch plays the tutorial at once) nor over the boot.
    const bx::Scenes& scenes = world().scenes();
    const std::string& scene = scenes.SceneName(scenes.activeScene());
    return scene != "Battle" && scene != "Boot";
}

void Kv_Remote::AddVariable() {
    Q_Interface& q = Q_Interface::I();
    q.Version = service_->GetString("Version", Version);
    q.UpdateNote = service_->GetString("UpdateNote", UpdateNote);
    q.noelgift = service_->GetBool("NoelEvent", false);
    int limit = service_->GetInt("MaxRewardDay", MaxRewardAds);
    // Zero passes as a real limit. A published -1 is replaced by MaxRewardAds, the same value a
    // missing setting gives.
    if (limit < 0) {
        Log().error("remote settings: \"MaxRewardDay\" is {}, below 0; the default {} holds", limit,
                    MaxRewardAds);
        limit = MaxRewardAds;
    }
    q.maxRewardPerDay = limit;
    newerPublished_ = IsNewerVersion(q.Version, bx::DeviceInfo::AppVersion());
}

void Kv_Remote::OnFetched(bx::RemoteFetchStatus status) {
    fetchEnded_ = true;
    fetchSucceeded_ = status == bx::RemoteFetchStatus::Success;
    if (!fetchSucceeded_) {
        Log().info("remote settings: fetch ended with status {}; the values stay as they were",
                   bx::ToString(status));
        return;
    }
    AddVariable();  // an offer not made yet follows the new values
}

bx::Routine Kv_Remote::OfferUpdateLater() {
    co_await bx::WaitForSecondsRealtime{updateOfferSeconds};
    // Only opens the gate; Update shows the dialog once the other conditions hold too.
    updateChecked_ = true;
}
