#pragma once
// Remote settings: a few typed values published by the game's makers, read from one small JSON
// object. The service the game talks to is this interface; HttpRemoteConfig is ours.
//
// Values are present from the start: those of the last successful fetch, kept in the data
// directory, or none (then every getter gives the caller's default). A fetch replaces them all
// when it succeeds and leaves them as they were otherwise. Getters take the value only when it
// has the asked type; another type is logged (naming the key) and gives the default. Keys the
// game does not ask for are ignored.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/remote/HttpFetch.h"

namespace bx {

enum class RemoteFetchStatus {
    Success,
    NotConfigured,  // no address set: the values stay as they are
    Failure,        // no document, or not a JSON object: the values stay as they are
};
const char* ToString(RemoteFetchStatus status);

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    std::string GetString(std::string_view key, std::string_view fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    bool Has(std::string_view key) const { return values_.contains(key); }

    // Starts a fetch; done runs on the main loop when it is over (at once when nothing to fetch).
    virtual void Fetch(std::function<void(RemoteFetchStatus)> done) = 0;
    // Main loop, once a frame: delivers finished fetches.
    virtual void Update() {}

protected:
    // Takes a new document; false (logged with where it came from) when it is not a JSON object.
    bool Adopt(std::string_view text, std::string_view source);
    const std::string& source() const { return source_; }

private:
    const nlohmann::json* Find(std::string_view key, bool ok(const nlohmann::json&), const char* kind) const;
    nlohmann::json values_ = nlohmann::json::object();
    std::string source_ = "remote settings";
};

// Fetches the document from an address with a short timeout, caches it in the data directory.
class HttpRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kCacheFile = "remote_settings.json";

    // url empty: nothing is fetched. Reads the cache now.
    HttpRemoteConfig(std::string url, FetchOptions options = {},
                     HttpFetcher& fetcher = HttpFetcher::Shared());
    // A fetch in flight when this goes away reports to nobody.
    ~HttpRemoteConfig() override;

    void Fetch(std::function<void(RemoteFetchStatus)> done) override;
    void Update() override;

private:
    std::string url_;
    FetchOptions options_;
    HttpFetcher& fetcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace bx
