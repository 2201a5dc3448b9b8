/*
 * Checks SHA-256 and HMAC-SHA-256 against known answers, and hashing in pieces against hashing in
 * one call. The known-answer tests compare lowercase hex, so they exercise Hex along with the
 * digest. The pieces test compares Finish with Of directly, so it relies on the first test to show
 * that Of itself is right.
 */
#include "platform/device/Sha256.h"

#include <gtest/gtest.h>

namespace bx {
namespace {

TEST(Sha256, DigestsMatchThePublishedVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding no longer fits in the block and spills into a second one.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [input, expected] : cases) {
        // The message gives the input's size, not its text, since one input is a million
        // characters long.
        EXPECT_EQ(Sha256::Hex(Sha256::Of(input)), expected) << "input of " << input.size() << " bytes";
    }
}

TEST(Sha256, PiecesHashLikeTheWhole) {
    const std::string text(1000, 'x');
    // 63, 64 and 65 fall just around the 64-byte block, so a piece ends before, on or past its
    // edge; 999 leaves a last piece of one byte.
    for (size_t step : {1u, 7u, 63u, 64u, 65u, 999u}) {
        Sha256 hash;
        for (size_t at = 0; at < text.size(); at += step)
            hash.Update(std::string_view(text).substr(at, step));
        EXPECT_EQ(hash.Finish(), Sha256::Of(text)) << "pieces of " << step;
        EXPECT_EQ(hash.Finish(), Sha256::Of(""));  // Finish starts over
    }
}

TEST(Sha256, HmacMatchesThePublishedVectors) {
    struct Case {
        std::string key;
        std::string message;
        const char* expected;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than a block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256::Hex(Sha256::Hmac(c.key, c.message)), c.expected) << c.message;
}

}  // namespace
}  // namespace bx
