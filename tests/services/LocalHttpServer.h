/*
 * Binds a loopback socket to a free port and serves it from one background thread, one connection
 * at a time. For each connection the thread reads the request head, records its path, then sends
 * the fixed reply or keeps the socket open. The test thread may ask for the count and the paths
 * meanwhile, so the count is atomic and the paths sit behind a mutex. Destruction joins the thread
 * before it closes the sockets.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests of downloads (remote settings, language files): it
// answers every request with one configured reply, or holds the connection open without a word (a
// server that never answers), and keeps the paths it was asked for.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // accept, read, never answer
    };

    // The port is read back with getsockname because binding port 0 leaves the choice to the
    // kernel. The thread starts last, once the socket listens, so Url() is usable right after
    // construction.
    explicit LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The join comes first because held_ has no lock and the thread still polls listener_. An idle
    // loop notices stop_ within about 20 ms.
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int client : held_) close(client);
        close(listener_);
    }

    std::string Url(const std::string& path = "/settings.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    // The paths asked for, in order ("/MLS_Languages/ENG.xml").
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++requests_;
            const std::string request = ReadRequest(client);
            {
                std::lock_guard lock(mutex_);
                // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". An
                // empty request makes start npos + 1 = 0 and records an empty path.
                const size_t start = request.find(' ') + 1;  // "GET /path HTTP/1.1"
                paths_.push_back(request.substr(start, request.find(' ', start) - start));
            }
            if (reply_.silent) {
                held_.push_back(client);
                continue;
            }
            std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) +
                                 " X\r\nContent-Type: application/json\r\n" +
                                 "Content-Length: " + std::to_string(reply_.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply_.body;
            // send may take only part of the answer, hence the loop. MSG_NOSIGNAL keeps a client
            // that hung up from ending the test process with SIGPIPE.
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
    }
    // Reads up to the blank line that ends the headers and does not wait for a body. After a
    // second of silence, or when the client closes, it returns whatever has arrived.
    static std::string ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 1000) <= 0) break;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        return request;
    }

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace services_test
