#pragma once
// A fresh data directory under /tmp for one test: made with mkdtemp, set through
// DataDirectory::Override, and removed (with the default lookup restored) afterwards.
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace bx::testing {

class ScratchDataDirectory {
public:
    ScratchDataDirectory() {
        char pattern[] = "/tmp/brawlix-test-XXXXXX";
        if (const char* made = ::mkdtemp(pattern)) {
            root_ = made;
        } else {
            ADD_FAILURE() << "mkdtemp failed";
        }
        DataDirectory::Override(root_);
    }
    ~ScratchDataDirectory() {
        DataDirectory::Override({});
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return root_ / name; }

private:
    std::filesystem::path root_;
};

// Raw file access that bypasses the code under test.
inline void WriteRaw(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
}

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bx::testing
