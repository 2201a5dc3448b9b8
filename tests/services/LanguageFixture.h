#pragma once
// A world over a small assets folder of language files the test writes (good or damaged), so the
// fallbacks can be shown; the shipped files are tested where their contents matter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/resources/Resources.h"
#include "services/LanguageManager.h"
#include "support/WorldFixture.h"

namespace lang_test {

// A language file with the given entries (lines of <string name="...">...</string>).
inline std::string LanguageFile(Languages id, const std::string& entries) {
    const std::string name(LanguageName(id));
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Languages>\n<" + name + ">\n" + entries + "</" +
           name + ">\n</Languages>\n";
}

// Sets an environment variable for the test's span; restores the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class LanguageFixture : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        assets_ = std::make_unique<bx::test::TempDir>();
        std::filesystem::create_directories(assets_->path() / "Languages");
        bx::Resources::SetRoot(assets_->path());
    }
    void TearDown() override {
        bx::Resources::SetRoot({});
        assets_.reset();
        WorldFixture::TearDown();
    }
    void WriteFile(const std::string& code, const std::string& text) {
        std::ofstream(assets_->path() / "Languages" / (code + ".xml"), std::ios::binary) << text;
        bx::Resources::ClearCache();
    }
    // English with A and B, French with A only.
    void WriteEnglishAndFrench() {
        WriteFile("ENG", LanguageFile(Languages::English,
                                      "<string name=\"A\">Hello</string>\n"
                                      "<string name=\"B\">Back</string>\n"));
        WriteFile("FRA", LanguageFile(Languages::France, "<string name=\"A\">Bonjour</string>\n"));
    }

private:
    std::unique_ptr<bx::test::TempDir> assets_;
};

}  // namespace lang_test
