// Language files from a web host set in the preferences, against a server on 127.0.0.1: a good
// file replaces the texts on screen, a damaged one or a server that never answers leaves the
// shipped ones, and without a (valid) host nothing is fetched.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "platform/remote/HttpFetch.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextWidget.h"
#include "services/Kv_Remote.h"
#include "services/LanguageFixture.h"
#include "services/TranslatedText.h"

namespace lang_test {
namespace {

using services_test::LocalHttpServer;

TEST(LanguageHost, OnlyAPlainWebAddressIsTaken) {
    struct Case {
        const char* host;
        const char* checked;  // null: refused
    };
    const Case cases[] = {
        {"https://cdn.example/brawlix", "https://cdn.example/brawlix/"},
        {"http://127.0.0.1:8080//", "http://127.0.0.1:8080/"},
        {"HTTPS://cdn.example", "HTTPS://cdn.example/"},
        {"", nullptr},
        {"cdn.example/brawlix", nullptr},
        {"ftp://cdn.example", nullptr},
        {"file:///etc", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://cdn.example/a b", nullptr},
        {"https://cdn.example/x?file=", nullptr},
        {"https://cdn.example/x#", nullptr},
        {"https://user:secret@cdn.example", nullptr},
    };
    for (const Case& c : cases) {
        const auto checked = LanguageManager::CheckedHost(c.host);
        EXPECT_EQ(checked.has_value(), c.checked != nullptr) << c.host;
        if (checked && c.checked) {
            EXPECT_EQ(*checked, c.checked) << c.host;
        }
    }
}

class LanguageDownload : public LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        WriteEnglishAndFrench();
        label_ = world().CreateObject("Label");
        widget_ = label_->AddComponent<bx::TextWidget>();
        label_->AddComponent<TranslatedText>()->param = "A";
    }
    void SetHost(const std::string& host) {
        bx::Preferences::Shared().SetString(LanguageManager::kHostPreference, host);
    }
    // Steps the game, delivering finished downloads, until none is pending (or the limit passes);
    // the wall-clock seconds it took.
    double StepUntilDelivered(double limitSeconds = 5.0) {
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while (bx::HttpFetcher::Shared().Pending() > 0 && elapsed() < limitSeconds) {
            bx::HttpFetcher::Shared().Pump();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Step();  // the labels follow
        return elapsed();
    }
    const std::string& OnScreen() const { return widget_->text(); }

    bx::GameObject* label_ = nullptr;
    bx::TextWidget* widget_ = nullptr;
};

TEST_F(LanguageDownload, AGoodFileReplacesTheTextsOnScreen) {
    LocalHttpServer server({200, LanguageFile(Languages::English, "<string name=\"A\">Howdy</string>\n")});
    SetHost(server.Url("/brawlix/"));
    // The game's remote settings deliver finished downloads each frame: no pumping by hand.
    Kv_Remote::I();
    Step();
    EXPECT_FALSE(LanguageManager::I().isLocal);
    EXPECT_EQ(OnScreen(), "Hello");  // the shipped text first, while the download runs
    for (int frame = 0; frame < 2000 && OnScreen() != "Howdy"; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(OnScreen(), "Howdy");
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/brawlix/MLS_Languages/ENG.xml"});
    // A key the download lacks keeps the shipped English text.
    EXPECT_EQ(LanguageManager::I().Text("B"), "Back");

    // Another language asks for its own file; the English one the server gives back is no French
    // file, so the shipped French texts stay.
    LanguageManager::I().SelectLanguage(Languages::France);
    StepUntilDelivered();
    EXPECT_EQ(OnScreen(), "Bonjour");
    EXPECT_EQ(server.paths().back(), "/brawlix/MLS_Languages/FRA.xml");
}

TEST_F(LanguageDownload, ADamagedFileOrASilentServerLeavesTheShippedTexts) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        const char* logged;
    };
    const Case cases[] = {
        {"not XML", {200, "<Languages><English><string name=\"A\">Howdy"}, "language download refused"},
        {"another language",
         {200, LanguageFile(Languages::France, "<string name=\"A\">Salut</string>\n")},
         "language download refused"},
        {"empty", {200, ""}, "language download refused"},
        {"not found", {404, "<html>no</html>"}, "404"},
        {"never answers", {200, "", true}, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageManager::ResetInstance();  // a new run of the game
        logs().Clear();
        LocalHttpServer server(c.reply);
        SetHost(server.Url(""));
        LanguageManager::I().webTimeoutSeconds = 0.3;
        Step();
        ASSERT_FALSE(LanguageManager::I().isLocal);
        const double waited = StepUntilDelivered();
        EXPECT_LT(waited, 3.0) << "the download is given up within its timeout";
        EXPECT_EQ(bx::HttpFetcher::Shared().Pending(), 0u);
        EXPECT_EQ(OnScreen(), "Hello");
        EXPECT_EQ(LanguageManager::I().Text("B"), "Back");
        EXPECT_TRUE(logs().Contains(c.logged)) << c.logged;
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST_F(LanguageDownload, NoHostOrARefusedOneFetchesNothing) {
    LocalHttpServer server({200, LanguageFile(Languages::English, "<string name=\"A\">Howdy</string>\n")});
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());  // ":12345"
    for (const std::string& host : {std::string(), "ftp://127.0.0.1" + port, "127.0.0.1" + port,
                                    "http://127.0.0.1" + port + "/?path=", "http://me:pw@127.0.0.1" + port}) {
        SCOPED_TRACE(host);
        LanguageManager::ResetInstance();
        logs().Clear();
        SetHost(host);
        EXPECT_EQ(LanguageManager::I().Text("A"), "Hello");
        EXPECT_TRUE(LanguageManager::I().isLocal);
        EXPECT_FALSE(LanguageManager::I().webFetch);
        EXPECT_EQ(bx::HttpFetcher::Shared().Pending(), 0u);
        EXPECT_EQ(logs().Contains(LanguageManager::kHostPreference), !host.empty());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace lang_test
