#pragma once
// Downloads small text documents over HTTP(S) off the frame loop. A fetch runs on a worker thread
// with a total timeout and a size limit; its result is handed to its callback on the thread that
// calls Pump() (the main loop), so callers never see another thread. Only http:// and https://
// addresses are fetched (redirects included); certificates are checked.
//
//   fetcher.Fetch(url, {.timeoutSeconds = 4}, [](const bx::FetchResult& r) { ... });
//   fetcher.Pump();   // once a frame: runs the callbacks of finished fetches
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bx {

struct FetchOptions {
    double timeoutSeconds = 4.0;  // whole transfer, connecting included
    size_t maxBytes = 64 * 1024;  // a longer body is refused
};

struct FetchResult {
    enum class Status {
        Ok,            // 2xx answer, body complete
        BadUrl,        // empty, or not http(s)
        Timeout,       // no complete answer within the timeout
        TooLarge,      // the body passed maxBytes
        HttpError,     // an answer outside 2xx (httpCode says which)
        NetworkError,  // anything else: no route, refused, TLS, cancelled
    };
    Status status = Status::NetworkError;
    long httpCode = 0;
    std::string body;   // the document (Ok only)
    std::string error;  // what went wrong, for the log
    bool ok() const { return status == Status::Ok; }
};

const char* ToString(FetchResult::Status status);

// The fetch itself, blocking: for the worker thread (and tests of it). A set cancel flag ends it
// early with NetworkError.
FetchResult FetchBlocking(const std::string& url, const FetchOptions& options,
                          const std::atomic<bool>* cancel = nullptr);

class HttpFetcher {
public:
    using Callback = std::function<void(const FetchResult&)>;

    HttpFetcher() = default;
    // Cancels fetches in flight (their callbacks never run) and joins the worker.
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    // The game's fetcher.
    static HttpFetcher& Shared();

    // Queues a fetch; done runs from a later Pump() with the result (also for a refused address).
    void Fetch(std::string url, FetchOptions options, Callback done);
    // Runs the callbacks of the fetches finished since the last call, in finishing order.
    void Pump();
    // Fetches queued or running whose callback has not run yet.
    size_t Pending() const;

private:
    struct Job {
        std::string url;
        FetchOptions options;
        Callback done;
    };
    struct Finished {
        Callback done;
        FetchResult result;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    std::vector<Finished> delivering_;  // Pump's batch, kept to reuse its storage
    size_t pending_ = 0;
    bool pumping_ = false;  // main thread only
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

// Downloads a text document with the game's fetcher and hands it to done on the main loop:
// done(true, text) for a complete 2xx answer, done(false, "") otherwise (the reason logged with the
// address). In the game the remote settings pump the shared fetcher every frame; code that runs
// without them (tests, tools) calls HttpFetcher::Shared().Pump() itself.
void FetchText(const std::string& url, FetchOptions options,
               std::function<void(bool ok, const std::string& text)> done);

}  // namespace bx
