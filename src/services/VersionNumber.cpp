/*
 * Parts turns a version text into a list of numbers; CompareVersions walks two such lists from the
 * left, and the first difference decides.
 */
#include "services/VersionNumber.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace {

// Traced: " v1.2.0+45" loses the space and the v, is cut at the "+", gives 1, 2, 0 and ends as {1,
// 2}. Empty text gives a single 0, which is dropped too, so it equals "0".
std::vector<uint64_t> Parts(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    if (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
    if (auto end = text.find_first_of(" +"); end != std::string_view::npos) text = text.substr(0, end);
    std::vector<uint64_t> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        // After a trailing dot start equals the text's length; substr still accepts that, and the
        // empty part counts 0.
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        uint64_t value = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            // A number too long for 64 bits stays at the largest value rather than wrapping.
            const uint64_t digit = static_cast<uint64_t>(c - '0');
            // Tested before multiplying: value * 10 + digit fits exactly when value is at most
            // (UINT64_MAX - digit) / 10.
            value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    while (!parts.empty() && parts.back() == 0) parts.pop_back();  // "1.2.0" is "1.2"
    return parts;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    const std::vector<uint64_t> pa = Parts(a), pb = Parts(b);
    for (size_t i = 0; i < pa.size() || i < pb.size(); ++i) {
        const uint64_t x = i < pa.size() ? pa[i] : 0;
        const uint64_t y = i < pb.size() ? pb[i] : 0;
        // Compared, not subtracted: an unsigned difference has no sign to return.
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool IsNewerVersion(std::string_view published, std::string_view installed) {
    // The first character that is not a space settles the answer; blank text falls through to
    // false.
    for (char c : published)
        if (!std::isspace(static_cast<unsigned char>(c))) return CompareVersions(published, installed) > 0;
    return false;
}
