#pragma once
// SHA-256 and HMAC-SHA-256, for identifiers derived from machine facts that must not be reversible.
// Not for anything secret that needs constant-time code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bx {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void Update(std::string_view bytes);
    // Pads and returns the digest; the object then starts over as if new.
    Digest Finish();

    static Digest Of(std::string_view bytes);
    static Digest Hmac(std::string_view key, std::string_view message);
    static std::string Hex(const Digest& digest);  // lowercase, 64 characters

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0;  // bytes hashed so far
};

}  // namespace bx
