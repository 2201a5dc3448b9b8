#pragma once
// The save file's byte encoding: every byte XOR the device key, the key repeating. The same call
// encodes and decodes. It keeps a file from being read or moved to another device casually; it
// is not protection against a determined reader.
#include <string>
#include <string_view>

namespace Orvelkit {

// An empty key leaves the bytes as they are.
void SimpleEncrypt(std::string& data, std::string_view key);

}  // namespace Orvelkit
