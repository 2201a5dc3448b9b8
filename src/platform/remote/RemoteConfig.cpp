/*
 * Holds typed settings parsed from a JSON object, with lookups that fall back to the caller's
 * default. Documents enter through Adopt, first from the cache file in the constructor and later
 * from a finished fetch, and the getters read whichever was accepted last. Results of a fetch
 * arrive only while the fetcher is pumped, which Update does.
 */
#include "platform/remote/RemoteConfig.h"

#include <limits>

#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

namespace bx {
namespace {

auto& netLog = log::Get("net");

bool IsString(const nlohmann::json& v) {
    return v.is_string();
}
bool IsBool(const nlohmann::json& v) {
    return v.is_boolean();
}
// Checks the range as well as the type: 3000000000 is a JSON integer but exceeds int, so it is
// refused rather than narrowed. 2.0 parses as a floating-point number and is refused too.
bool IsInt(const nlohmann::json& v) {
    if (v.is_number_integer())
        return v.get<int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int>::max();
    return false;
}

}  // namespace

const char* ToString(RemoteFetchStatus status) {
    switch (status) {
        case RemoteFetchStatus::Success:
            return "success";
        case RemoteFetchStatus::NotConfigured:
            return "not configured";
        case RemoteFetchStatus::Failure:
            return "failure";
    }
    return "unknown";
}

const nlohmann::json* RemoteConfig::Find(std::string_view key, bool ok(const nlohmann::json&),
                                         const char* kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (!ok(*it)) {
        netLog.error("{}: \"{}\" is {}, not {}; the default holds", source_, key, it->dump(), kind);
        return nullptr;
    }
    // Points into values_, so it holds only until the next Adopt replaces the document; the
    // getters copy from it at once.
    return &*it;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find(key, IsString, "a string");
    return value ? value->get<std::string>() : std::string(fallback);
}

int RemoteConfig::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find(key, IsInt, "a whole number");
    return value ? value->get<int>() : fallback;
}

bool RemoteConfig::GetBool(std::string_view key, bool fallback) const {
    const auto* value = Find(key, IsBool, "true or false");
    return value ? value->get<bool>() : fallback;
}

bool RemoteConfig::Adopt(std::string_view text, std::string_view source) {
    // With exceptions off, malformed text yields a discarded value, which is not an object, so one
    // check covers both bad syntax and a wrong top-level type.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        netLog.error("{}: not a JSON object; the settings stay as they were", source);
        return false;
    }
    values_ = std::move(parsed);
    source_ = std::string(source);
    return true;
}

HttpRemoteConfig::HttpRemoteConfig(std::string url, FetchOptions options, HttpFetcher& fetcher)
    : url_(std::move(url)), options_(options), fetcher_(fetcher) {
    if (auto cached = DataDirectory::ReadFile(kCacheFile))
        Adopt(*cached, (DataDirectory::Path() / kCacheFile).string());
}

HttpRemoteConfig::~HttpRemoteConfig() {
    *alive_ = false;
}

void HttpRemoteConfig::Fetch(std::function<void(RemoteFetchStatus)> done) {
    if (url_.empty()) {
        if (done) done(RemoteFetchStatus::NotConfigured);
        return;
    }
    // The fetcher can outlive this object, so the callback tests the flag before it touches a
    // member through this.
    std::weak_ptr<bool> alive = alive_;
    fetcher_.Fetch(url_, options_, [this, alive, done = std::move(done)](const FetchResult& result) {
        auto live = alive.lock();
        if (!live || !*live) return;
        RemoteFetchStatus status = RemoteFetchStatus::Failure;
        if (!result.ok()) {
            netLog.error("remote settings {}: {} ({})", url_, ToString(result.status), result.error);
        } else if (Adopt(result.body, "remote settings " + url_)) {
            status = RemoteFetchStatus::Success;
            // Written only after Adopt accepted the text, so a bad answer leaves the earlier cache
            // for the next start.
            DataDirectory::WriteFile(kCacheFile, result.body, /*syncFolder=*/false);
        }
        // Comes after the new values are in place, so done can already read them.
        if (done) done(status);
    });
}

void HttpRemoteConfig::Update() {
    fetcher_.Pump();
}

}  // namespace bx
