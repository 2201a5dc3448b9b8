/*
 * Downloads http and https documents with libcurl, either on the calling thread or through one
 * background worker. Fetch queues a job and starts the worker on first use; Run works through the
 * jobs one at a time and stores the results; Pump delivers them to their callbacks on the thread
 * that calls it. The mutex guards the queue, the finished list and the pending count. The stopping
 * flag ends the worker and also cancels the transfer in progress.
 */
#include "platform/remote/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

namespace bx {
namespace {

auto& netLog = log::Get("net");

bool HasWebScheme(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// State shared with the curl callbacks; it lives on FetchBlocking's stack for the length of the
// transfer.
struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit. With a limit of 1000 and 900
    // bytes held, a piece of 100 fits and one of 200 stops the transfer. This also covers replies
    // that don't announce their length.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Nonzero makes curl abort. It is called while no data arrives as well, so a stalled transfer can
// still be cancelled. FetchBlocking reports the abort as NetworkError.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// Global setup must not race between threads that fetch for the first time together.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* ToString(FetchResult::Status status) {
    switch (status) {
        case FetchResult::Status::Ok:
            return "ok";
        case FetchResult::Status::BadUrl:
            return "bad address";
        case FetchResult::Status::Timeout:
            return "timed out";
        case FetchResult::Status::TooLarge:
            return "too large";
        case FetchResult::Status::HttpError:
            return "http error";
        case FetchResult::Status::NetworkError:
            return "network error";
    }
    return "unknown";
}

FetchResult FetchBlocking(const std::string& url, const FetchOptions& options,
                          const std::atomic<bool>* cancel) {
    FetchResult result;
    if (!HasWebScheme(url)) {
        result.status = FetchResult::Status::BadUrl;
        result.error = "only http:// and https:// addresses are fetched";
        return result;
    }
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "curl_easy_init failed";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.cancel = cancel;
    // Curl takes 0 as no limit, so the floor is 1 ms: 0.0004 seconds would be cut to 0 and becomes
    // 1, while 2.5 seconds gives 2500.
    const long timeoutMs = std::max(1L, static_cast<long>(options.timeoutSeconds * 1000.0));
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same limit, so a server can't send the fetch on to another scheme such as
    // file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are on a thread
    // Acts on the announced length, before the body is read; OnBody handles the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl calls the progress function only when this is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brawlix");

    const CURLcode code = curl_easy_perform(curl);
    // Must be read before the cleanup frees the handle. It is 0 if no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    curl_easy_cleanup(curl);

    // For curl a 404 is a completed transfer, so the status code has to be judged separately.
    if (code == CURLE_OK) {
        if (result.httpCode >= 200 && result.httpCode < 300) {
            result.status = FetchResult::Status::Ok;
            result.body = std::move(transfer.body);
        } else {
            result.status = FetchResult::Status::HttpError;
            result.error = "HTTP status " + std::to_string(result.httpCode);
        }
        return result;
    }
    // The flag is needed because a stop by OnBody reaches us as a plain write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.status = FetchResult::Status::TooLarge;
        result.error = "the document is longer than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.status = FetchResult::Status::Timeout;
        result.error = "no answer within " + std::to_string(timeoutMs) + " ms";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        result.status = FetchResult::Status::BadUrl;
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else {
        result.status = FetchResult::Status::NetworkError;
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

// Queued jobs are dropped without a callback. Setting the flag under the mutex keeps the worker
// from missing the wake-up between its check and its wait. The join then lasts until curl notices
// the cancel.
HttpFetcher::~HttpFetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

HttpFetcher& HttpFetcher::Shared() {
    static HttpFetcher fetcher;
    return fetcher;
}

void HttpFetcher::Fetch(std::string url, FetchOptions options, Callback done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(url), options, std::move(done)});
        ++pending_;
        // Started under the lock, so two first calls can't both create a worker.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void HttpFetcher::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Fetch and Pump don't wait for the network.
        FetchResult result = FetchBlocking(job.url, job.options, &stopping_);
        if (stopping_) return;  // at exit the loggers may be gone already: say nothing
        netLog.debug("fetch {}: {} {}", job.url, ToString(result.status), result.error);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        finished_.push_back({std::move(job.done), std::move(result)});
    }
}

void HttpFetcher::Pump() {
    if (pumping_) return;  // a callback that pumps again waits for the next frame
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // The results are swapped out under the lock and delivered without it, so a callback may
        // call Fetch or Pending without a deadlock. The pending count drops first: a callback no
        // longer sees its own batch in it.
        delivering_.swap(finished_);
        pending_ -= delivering_.size();
    }
    pumping_ = true;
    for (Finished& item : delivering_)
        if (item.done) item.done(item.result);
    delivering_.clear();
    pumping_ = false;
}

// The callback runs inside Pump. On failure it gets false and an empty text, and the reason goes
// to the log.
void FetchText(const std::string& url, FetchOptions options,
               std::function<void(bool ok, const std::string& text)> done) {
    HttpFetcher::Shared().Fetch(url, options, [url, done = std::move(done)](const FetchResult& result) {
        if (!result.ok()) netLog.error("download {}: {} ({})", url, ToString(result.status), result.error);
        if (done) done(result.ok(), result.ok() ? result.body : std::string());
    });
}

// Counts jobs that are queued, running, or finished but not yet taken by Pump.
size_t HttpFetcher::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

}  // namespace bx
