// Remote settings fetched from a local server started by each test: the values reach the service
// object, a bad document or a bad value leaves the defaults, and a server that never answers
// costs the game nothing but the timeout.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "flow/GameComponents.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "services/Kv_Remote.h"
#include "services/Q_Interface.h"
#include "support/WorldFixture.h"
#include "ui/DialogManager.h"

namespace services_test {
namespace {

// Every value here differs from what the fixture authors (0.1.0, "authored", false, 20), so a test
// can tell a published value from a default. NoelEvent is read back as noelgift and MaxRewardDay
// as maxRewardPerDay.
constexpr const char* kGood =
    R"({"Version":"2.4","UpdateNote":"New fighter;Faster menus","NoelEvent":true,"MaxRewardDay":7})";

// Start builds and wakes the component, StepUntilFetched drives it to the end of its fetch, and
// ExpectDefaults compares the service object with the values authored in Start. Those authored
// values and the ones in ExpectDefaults have to change together.
class RemoteSettings : public bx::test::WorldFixture {
protected:
    // Starts the game's remote settings against url (empty: none set), with a short timeout.
    Kv_Remote& Start(const std::string& url, float timeoutSeconds = 2.0f, float offerAfterSeconds = 1000.0f) {
        // Stored before the object exists, so the address is in place whenever the component looks
        // for it.
        if (!url.empty()) bx::Preferences::Shared().SetString(Kv_Remote::kUrlPreference, url);
        bx::GameObject* object = world().CreateObject("Remote");
        object->SetActive(false);  // the authored fields are set before it wakes
        Kv_Remote* kv = object->AddComponent<Kv_Remote>();
        kv->Version = "0.1.0";
        kv->UpdateNote = "authored";
        kv->MaxRewardAds = 20;
        kv->timeoutSeconds = timeoutSeconds;
        kv->updateOfferSeconds = offerAfterSeconds;  // late by default: the offer has its own test
        object->SetActive(true);
        // One frame is all a caller gets before it may check Q_Interface, so authored or cached
        // values have to be there by then.
        Step();
        return *kv;
    }
    // Steps frames until the fetch ended or the wall-clock limit passed; the frames keep coming
    // meanwhile, so the game never waits on the network. The wall-clock seconds it took.
    double StepUntilFetched(Kv_Remote& kv, double limitSeconds = 8.0) {
        // A steady clock, so that a change of the system time cannot stretch or cut the wait.
        const auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // The loop also ends at the limit, so a caller that cares has to check fetchEnded itself.
        // The 8 second limit lies well above the default timeout of 2, which leaves a timed-out
        // fetch room to end by itself.
        while (!kv.fetchEnded() && elapsed() < limitSeconds) {
            Step();
            ++framesWhileWaiting;
            // The network needs real time, not game time. At 2 ms or more a frame, a wait of half
            // a second holds at most about 250 frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return elapsed();
    }
    void ExpectDefaults() {
        const Q_Interface& q = Q_Interface::I();
        EXPECT_EQ(q.Version, "0.1.0");
        EXPECT_EQ(q.UpdateNote, "authored");
        // Start does not set this one: false is what the service object has without a published
        // value.
        EXPECT_FALSE(q.noelgift);
        EXPECT_EQ(q.maxRewardPerDay, 20);
    }
    // Adds up over all waits of one test and is not reset between them.
    int framesWhileWaiting = 0;
};

TEST_F(RemoteSettings, PublishedValuesReachTheServiceObjectAndAreCached) {
    LocalHttpServer server({200, kGood});
    Kv_Remote& kv = Start(server.Url());
    ExpectDefaults();  // present from the first frame, before the answer
    StepUntilFetched(kv);
    ASSERT_TRUE(kv.fetchSucceeded());
    const Q_Interface& q = Q_Interface::I();
    EXPECT_EQ(q.Version, "2.4");
    EXPECT_EQ(q.UpdateNote, "New fighter;Faster menus");
    EXPECT_TRUE(q.noelgift);
    EXPECT_EQ(q.maxRewardPerDay, 7);
    EXPECT_TRUE(bx::DataDirectory::Exists(bx::HttpRemoteConfig::kCacheFile));
}

TEST_F(RemoteSettings, TheCachedValuesHoldFromTheFirstFrameOfTheNextStartWhenTheServerIsDown) {
    {
        // The inner scope stops the first server and drops the reference to the component before
        // the restart below.
        LocalHttpServer server({200, kGood});
        Kv_Remote& kv = Start(server.Url());
        StepUntilFetched(kv);
        ASSERT_TRUE(kv.fetchSucceeded());
    }
    RestartRun();
    LocalHttpServer down({503, "busy"});
    Kv_Remote& kv = Start(down.Url());
    // Checked before the wait. The second server only ever sends a 503, so 2.4 can come from
    // nowhere but the cache of the first run.
    EXPECT_EQ(Q_Interface::I().Version, "2.4");
    StepUntilFetched(kv);
    EXPECT_FALSE(kv.fetchSucceeded());
    // The failed fetch must not put the authored 20 back over the cached 7.
    EXPECT_EQ(Q_Interface::I().maxRewardPerDay, 7);
    EXPECT_TRUE(logs().Contains("HTTP status 503"));
}

TEST_F(RemoteSettings, ADocumentThatIsNotAnObjectLeavesTheDefaults) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        const char* logged;
    };
    // The 404 is refused for its status, whatever its body. The last document is a valid object
    // with a text of 102400 characters, so only its size can get it refused.
    const Case cases[] = {
        {"broken JSON", {200, R"({"Version": "2.4",)"}, "not a JSON object"},
        {"a list", {200, R"(["Version", "2.4"])"}, "not a JSON object"},
        {"empty", {200, ""}, "not a JSON object"},
        {"not found", {404, "<html>no</html>"}, "HTTP status 404"},
        {"too long", {200, "{\"UpdateNote\":\"" + std::string(100 * 1024, 'x') + "\"}"}, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartRun();
        // Three cases expect the same message, so one left over from the case before would satisfy
        // the next.
        logs().Clear();
        LocalHttpServer server(c.reply);
        Kv_Remote& kv = Start(server.Url());
        StepUntilFetched(kv);
        EXPECT_TRUE(kv.fetchEnded());
        EXPECT_FALSE(kv.fetchSucceeded());
        ExpectDefaults();
        EXPECT_TRUE(logs().Contains(c.logged)) << c.logged;
        // A refused document must not reach the cache, or the next start would read it from there.
        EXPECT_FALSE(bx::DataDirectory::Exists(bx::HttpRemoteConfig::kCacheFile));
    }
}

TEST_F(RemoteSettings, AValueOfTheWrongTypeIsLoggedByKeyAndDefaultedWhileTheOthersApply) {
    // Three known keys carry the wrong type: a number for a text, a text for a flag and a text for
    // a number. UpdateNote is right and has to get through regardless.
    LocalHttpServer server({200, R"({"Version": 3, "UpdateNote": "Fixes", "NoelEvent": "yes",
                                     "MaxRewardDay": "ten", "SomethingNew": {"a": 1}})"});
    Kv_Remote& kv = Start(server.Url());
    StepUntilFetched(kv);
    // Success speaks of the document as a whole: bad values inside it do not turn the fetch into a
    // failed one.
    ASSERT_TRUE(kv.fetchSucceeded());
    const Q_Interface& q = Q_Interface::I();
    EXPECT_EQ(q.Version, "0.1.0");
    EXPECT_EQ(q.UpdateNote, "Fixes");
    EXPECT_FALSE(q.noelgift);
    EXPECT_EQ(q.maxRewardPerDay, 20);
    for (const char* key : {"\"Version\"", "\"NoelEvent\"", "\"MaxRewardDay\""})
        EXPECT_TRUE(logs().Contains(key, "the default holds")) << key;
    EXPECT_FALSE(logs().Contains("SomethingNew"));  // unknown keys are ignored
}

TEST_F(RemoteSettings, ANegativeDailyAdLimitIsRefused) {
    // The type is right here, so it is the range check that has to keep the authored 20.
    LocalHttpServer server({200, R"({"MaxRewardDay": -5})"});
    Kv_Remote& kv = Start(server.Url());
    StepUntilFetched(kv);
    EXPECT_EQ(Q_Interface::I().maxRewardPerDay, 20);
    EXPECT_TRUE(logs().Contains("MaxRewardDay", "below 0"));
}

TEST_F(RemoteSettings, AServerThatNeverAnswersEndsInTheTimeoutWithTheGameRunningOnDefaults) {
    LocalHttpServer server({200, "", /*silent=*/true});
    Kv_Remote& kv = Start(server.Url(), /*timeoutSeconds=*/0.5f);
    const double seconds = StepUntilFetched(kv);
    EXPECT_TRUE(kv.fetchEnded());
    EXPECT_FALSE(kv.fetchSucceeded());
    // Loose enough for a slow machine with its 0.5 second timeout, yet below the 8 seconds at
    // which StepUntilFetched gives up, so a fetch that never ended would fail here.
    EXPECT_LT(seconds, 4.0);            // the timeout, not forever
    EXPECT_GT(framesWhileWaiting, 10);  // frames went on meanwhile
    // The request did reach the server, and the timeout did not lead to a second one.
    EXPECT_EQ(server.requests(), 1);
    ExpectDefaults();
    EXPECT_TRUE(logs().Contains("timed out"));
}

TEST_F(RemoteSettings, ADamagedCacheIsLoggedByFileAndTheDefaultsHold) {
    // The text breaks off inside a string. It has to be on disk before Start, and the write is
    // asserted because without the file the defaults would hold for the wrong reason.
    ASSERT_TRUE(bx::DataDirectory::WriteFile(bx::HttpRemoteConfig::kCacheFile, "{\"Version\": \"2."));
    Start("");
    ExpectDefaults();
    EXPECT_TRUE(logs().Contains(bx::HttpRemoteConfig::kCacheFile, "not a JSON object"));
}

TEST_F(RemoteSettings, WithNoAddressNothingIsFetchedAndTheDefaultsHold) {
    Kv_Remote& kv = Start("");
    // Already true after the single frame in Start, so code that waits for the end of the fetch
    // does not wait forever when no address is set.
    EXPECT_TRUE(kv.fetchEnded());
    EXPECT_FALSE(kv.fetchSucceeded());
    ExpectDefaults();
}

TEST_F(RemoteSettings, ANewerPublishedVersionIsOfferedOnceWhetherItArrivesBeforeOrAfterTheCheck) {
    // With 0 the check is due at once, before the answer can be in; 0.5 gives the answer time to
    // come first. Both orders have to lead to the same single offer.
    for (float checkAfter : {0.0f, 0.5f}) {
        SCOPED_TRACE(checkAfter);
        RestartRun();
        brawlix::RegisterGameComponents();
        LocalHttpServer server({200, R"({"Version":"9.0","UpdateNote":"Big one"})"});
        Kv_Remote& kv = Start(server.Url(), 2.0f, checkAfter);
        StepUntilFetched(kv);
        StepSeconds(1.0f);
        ASSERT_TRUE(DialogManager::IsShown(DialogIndex::UpdateDialog));
        // The first offer is closed, and two more seconds with the same published version must not
        // bring it back.
        DialogManager::Hide();
        StepSeconds(2.0f);
        EXPECT_FALSE(DialogManager::IsShown(DialogIndex::UpdateDialog));
    }
}

TEST_F(RemoteSettings, TheUpdateOfferWaitsForTheMenusWhenTheGameStartsInAFight) {
    brawlix::RegisterGameComponents();
    world().scenes().Register(2, "MainScene", [](bx::World&) {});
    world().scenes().Register(3, "Battle", [](bx::World&) {});
    world().scenes().LoadScene(3);  // the first launch's tutorial match
    Step();
    LocalHttpServer server({200, R"({"Version":"9.0"})"});
    Kv_Remote& kv = Start(server.Url(), 2.0f, 0.1f);
    StepUntilFetched(kv);
    // Far beyond the 0.1 seconds after which the offer is due, so only the running fight can be
    // holding it back.
    StepSeconds(2.0f);
    EXPECT_FALSE(DialogManager::IsShown(DialogIndex::UpdateDialog));
    world().scenes().LoadScene(2);
    Step(2);
    EXPECT_TRUE(DialogManager::IsShown(DialogIndex::UpdateDialog));
}

TEST_F(RemoteSettings, DownloadedTextReachesItsCallbackOnTheMainLoop) {
    LocalHttpServer server({200, "<Languages/>"});
    bool called = false, ok = false;
    std::string text;
    bx::FetchText(server.Url("/MLS_Languages/ENG.xml"), {}, [&](bool success, const std::string& body) {
        called = true;
        ok = success;
        text = body;
    });
    // The callback runs from Pump, which this loop calls itself since no world is stepped. 2000
    // turns of at least 2 ms give the download 4 seconds or more before the test fails.
    for (int i = 0; i < 2000 && !called; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        bx::HttpFetcher::Shared().Pump();
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "<Languages/>");
}

TEST(HttpFetch, OnlyWebAddressesAreFetched) {
    for (const char* url :
         {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/x"}) {
        // The blocking call hands its result straight back, so neither a callback nor a pump is
        // needed. The last address is refused because it names no scheme.
        const bx::FetchResult result = bx::FetchBlocking(url, {});
        EXPECT_EQ(result.status, bx::FetchResult::Status::BadUrl) << url;
    }
}

}  // namespace
}  // namespace services_test
