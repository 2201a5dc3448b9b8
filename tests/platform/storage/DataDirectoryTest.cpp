/*
 * Checks where saved files are placed and how they are read, written, renamed and deleted there. A
 * ScratchDataDirectory at the start of each test points DataDirectory at a folder of its own, and
 * some tests then move it again with Override. DataDirectory is used through static calls, so this
 * location is state shared by the whole process. Results are also compared with the raw files on
 * disk, and a log capture shows which failures were reported.
 */
#include "platform/storage/DataDirectory.h"

#include "platform/log/Log.h"
#include "platform/storage/ScratchDataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace bx {
namespace {

namespace fs = std::filesystem;
using testing::ReadRaw;
using testing::ScratchDataDirectory;
using testing::WriteRaw;

// Folders are listed along with files, by their path relative to dir. A set makes the result
// independent of the order in which the disk returns them.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        names.insert(fs::relative(entry.path(), dir).string());
    }
    return names;
}

// Sets or unsets one environment variable for the life of the guard.
class EnvVar {
public:
    // A null value unsets the variable, while an empty string sets it to empty. The lookup test
    // needs both.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv and unsetenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means the variable didn't exist before, so it is removed again and not
    // left as an empty string.
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, OverriddenDirectoryIsCreatedWhenMissing) {
    ScratchDataDirectory scratch;
    fs::path nested = scratch / "a" / "b";
    // The parent "a" doesn't exist either, so the whole chain of folders has to be created.
    DataDirectory::Override(nested);
    EXPECT_EQ(DataDirectory::Path(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST(DataDirectory, DefaultLookupFollowsTheEnvironment) {
    ScratchDataDirectory scratch;
    // Kept in named strings because the table below stores their c_str() pointers.
    const std::string dataDir = (scratch / "data").string();
    const std::string xdg = (scratch / "xdg").string();
    const std::string home = (scratch / "home").string();
    // A null entry stands for a variable that is not set.
    struct Case {
        const char* dataDir;
        const char* xdg;
        fs::path expected;
    };
    // BRAWLIX_DATA_DIR comes first and is used as it is. Next is XDG_DATA_HOME and last HOME, both
    // with a "brawlix" folder added. An empty BRAWLIX_DATA_DIR counts as unset.
    const Case cases[] = {
        {dataDir.c_str(), xdg.c_str(), scratch / "data"},
        {nullptr, xdg.c_str(), scratch / "xdg" / "brawlix"},
        {"", xdg.c_str(), scratch / "xdg" / "brawlix"},
        {nullptr, nullptr, scratch / "home" / ".local" / "share" / "brawlix"},
        {nullptr, "relative/xdg",
         scratch / "home" / ".local" / "share" / "brawlix"},  // relative XDG is invalid
    };
    EnvVar homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        // These guards end with each round, so no case sees the variables of the one before. They
        // must be in place before the lookup is reset.
        EnvVar dataVar("BRAWLIX_DATA_DIR", c.dataDir);
        EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
        DataDirectory::Override({});  // look again
        EXPECT_EQ(DataDirectory::Path(), c.expected)
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdg ? c.xdg : "-");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(DataDirectory, WrittenBytesReadBackExactly) {
    ScratchDataDirectory scratch;
    // The length is given because the text contains a zero byte, where a plain literal would be
    // cut: 6 + 1 + 4 + 1 + 1 = 13.
    const std::string bytes("binary\0data\xff\n", 13);
    ASSERT_TRUE(DataDirectory::WriteFile("save.dat", bytes));
    // The folder "backup" isn't there yet, so the write has to create it.
    ASSERT_TRUE(DataDirectory::WriteFile("backup/old.dat", "nested"));
    EXPECT_EQ(DataDirectory::ReadFile("save.dat"), bytes);
    EXPECT_EQ(DataDirectory::ReadFile("backup/old.dat"), "nested");
    EXPECT_EQ(ReadRaw(scratch / "backup" / "old.dat"), "nested");
    // An empty file reads as an empty string, which is different from the nullopt of a missing
    // file.
    ASSERT_TRUE(DataDirectory::WriteFile("save.dat", ""));
    EXPECT_EQ(DataDirectory::ReadFile("save.dat"), "");
}

TEST(DataDirectory, MissingFileReadsAsNothingWithoutAnError) {
    ScratchDataDirectory scratch;
    log::Capture capture;
    EXPECT_EQ(DataDirectory::ReadFile("absent"), std::nullopt);
    EXPECT_FALSE(DataDirectory::Exists("absent"));
    EXPECT_FALSE(capture.Contains("error"));
}

TEST(DataDirectory, WriteLeavesNoTemporaryBehind) {
    ScratchDataDirectory scratch;
    ASSERT_TRUE(DataDirectory::WriteFile("save.dat", "one"));
    ASSERT_TRUE(DataDirectory::WriteFile("save.dat", "two"));
    // The data is written under a temporary name and then renamed. After two writes only the final
    // file may remain.
    EXPECT_EQ(Listing(scratch.Root()), std::set<std::string>{"save.dat"});
    EXPECT_EQ(ReadRaw(scratch / "save.dat"), "two");
}

// Root ignores permissions, so a folder squatting on the temporary's name is what makes the write fail.
TEST(DataDirectory, FailedWriteKeepsTheOldFile) {
    ScratchDataDirectory scratch;
    ASSERT_TRUE(DataDirectory::WriteFile("save.dat", "old"));
    fs::create_directory(scratch / "save.dat.tmp");
    log::Capture capture;
    EXPECT_FALSE(DataDirectory::WriteFile("save.dat", "new"));
    EXPECT_EQ(DataDirectory::ReadFile("save.dat"), "old");
    EXPECT_TRUE(capture.Contains("error", "save.dat.tmp"));
    EXPECT_TRUE(fs::is_directory(scratch / "save.dat.tmp"));  // not ours, so not removed
}

TEST(DataDirectory, FailedRenameOverTheTargetRemovesTheTemporary) {
    ScratchDataDirectory scratch;
    WriteRaw(scratch / "slot" / "inside", "x");  // "slot" is a non-empty folder: rename onto it fails
    log::Capture capture;
    EXPECT_FALSE(DataDirectory::WriteFile("slot", "new"));
    EXPECT_TRUE(capture.Contains("error", "slot"));
    // Here the temporary was written by this call, so the failed rename has to clean it up.
    EXPECT_FALSE(fs::exists(scratch / "slot.tmp"));
    EXPECT_EQ(ReadRaw(scratch / "slot" / "inside"), "x");
}

TEST(DataDirectory, NamesOutsideTheDirectoryAreRefused) {
    ScratchDataDirectory scratch;
    // Moves the data directory one level down, so that "outside" lies beyond it but still within
    // the scratch folder.
    DataDirectory::Override(scratch / "data");
    WriteRaw(scratch / "outside", "secret");
    // Some of these leave the directory, such as "a/../../outside", which steps up twice after
    // going down once. Others name the directory itself, as "a/.." does, or no file at all. The
    // last needs an explicit length because it contains a zero byte.
    const std::string cases[] = {
        "",
        "/etc/passwd",
        (scratch / "outside").string(),
        "../outside",
        "a/../../outside",
        "./../outside",
        "a/b/../../../outside",
        "..",
        ".",
        "a/..",
        "dir/",
        std::string("a\0b", 3),
    };
    for (const auto& name : cases) {
        SCOPED_TRACE("name '" + name + "'");
        log::Capture capture;
        EXPECT_EQ(DataDirectory::Resolve(name), std::nullopt);
        EXPECT_FALSE(DataDirectory::WriteFile(name, "overwritten"));
        EXPECT_EQ(DataDirectory::ReadFile(name), std::nullopt);
        EXPECT_FALSE(DataDirectory::Exists(name));
        EXPECT_FALSE(DataDirectory::DeleteFile(name));
        EXPECT_FALSE(DataDirectory::RenameFile(name, "moved"));
        EXPECT_FALSE(DataDirectory::RenameFile("moved", name));
        // A lower bound for the seven calls above.
        EXPECT_GE(capture.Count("storage error"), 6u);
    }
    EXPECT_EQ(ReadRaw(scratch / "outside"), "secret");
    // Nothing may have been created either, neither "moved" nor a folder on the way to a refused
    // name.
    EXPECT_EQ(Listing(scratch / "data"), std::set<std::string>{});
}

TEST(DataDirectory, NamesThatStayInsideResolveToTheirNormalForm) {
    ScratchDataDirectory scratch;
    // Dots are folded before the name is judged, so "x/y/../../z" is simply "z". Names that merely
    // begin with dots, such as "..hidden", are ordinary.
    const std::pair<std::string, fs::path> cases[] = {
        {"save.dat", "save.dat"}, {"a/../b", "b"},      {"./c", "c"},
        {"sub/./d", "sub/d"},     {"sub//e", "sub/e"},  {"...", "..."},
        {"..hidden", "..hidden"}, {"x/y/../../z", "z"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(DataDirectory::Resolve(name), scratch / expected) << name;
    }
}

TEST(DataDirectory, RenameReplacesTheTargetAndDeleteRemovesIt) {
    ScratchDataDirectory scratch;
    ASSERT_TRUE(DataDirectory::WriteFile("current", "second"));
    ASSERT_TRUE(DataDirectory::WriteFile("_current", "first"));
    // Renaming onto an existing file replaces it and is not an error.
    EXPECT_TRUE(DataDirectory::RenameFile("current", "_current"));
    EXPECT_FALSE(DataDirectory::Exists("current"));
    EXPECT_EQ(DataDirectory::ReadFile("_current"), "second");

    EXPECT_TRUE(DataDirectory::DeleteFile("_current"));
    EXPECT_FALSE(DataDirectory::Exists("_current"));
    EXPECT_TRUE(DataDirectory::DeleteFile("_current"));  // already gone is still gone

    log::Capture capture;
    // "current" was moved away above, so there is no source left to rename.
    EXPECT_FALSE(DataDirectory::RenameFile("current", "elsewhere"));
    EXPECT_TRUE(capture.Contains("error", "current"));
    fs::create_directory(scratch / "folder");
    // The folder is empty and could be removed, but DeleteFile is for files only.
    EXPECT_FALSE(DataDirectory::DeleteFile("folder"));
    EXPECT_TRUE(fs::is_directory(scratch / "folder"));
}

}  // namespace
}  // namespace bx
