/*
 * XORs the buffer in place, a wrapping counter stepping through the key, so the length never
 * changes.
 */
#include "data/SimpleEncrypt.h"

namespace Orvelkit {

void SimpleEncrypt(std::string& data, std::string_view key) {
    if (key.empty()) return;
    const size_t length = key.size();
    for (size_t i = 0, k = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(data[i] ^ key[k]);
        if (++k == length) k = 0;
    }
}

}  // namespace Orvelkit
