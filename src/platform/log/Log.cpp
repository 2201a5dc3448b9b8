/*
 * Hands out one named spdlog logger per area, all sharing a console sink and an in-memory capture
 * sink. A single Registry holds the loggers, the sinks and the current level, so a level change
 * reaches loggers already made as well as later ones. Capture objects switch the in-memory sink on
 * while they live and search the lines it collected.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace bx::log {
namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;
    int users = 0;

protected:
    // Without a live Capture nothing is stored, so the list doesn't grow in normal runs. A stored
    // line carries no time: an error from "input" reads "input error: " and then the message.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (users == 0) return;
        std::string line(msg.logger_name.begin(), msg.logger_name.end());
        line += ' ';
        auto level = spdlog::level::to_string_view(msg.level);
        line.append(level.begin(), level.end());
        line += ": ";
        line.append(msg.payload.begin(), msg.payload.end());
        lines.push_back(std::move(line));
    }
    void flush_() override {}
};

struct Registry {
    std::mutex mutex;
    // std::less<> lets Get look up a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
    std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    spdlog::level::level_enum level = spdlog::level::info;

    Registry() { console->set_pattern("[%H:%M:%S.%e] [%n] [%^%l%$] %v"); }
};

Registry& registry() {
    static Registry* instance = new Registry();  // never destroyed: loggers outlive static destructors
    return *instance;
}

}  // namespace

// Creates the logger on first use. The reference stays valid for the rest of the run, as loggers
// are never erased, so callers may keep it in a static.
spdlog::logger& Get(std::string_view area) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.loggers.find(area);
    if (it != r.loggers.end()) return *it->second;
    auto logger =
        std::make_shared<spdlog::logger>(std::string(area), spdlog::sinks_init_list{r.console, r.capture});
    logger->set_level(r.level);
    logger->flush_on(spdlog::level::warn);
    return *r.loggers.emplace(std::string(area), std::move(logger)).first->second;
}

void SetLevel(spdlog::level::level_enum level) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.level = level;
    for (auto& [name, logger] : r.loggers) logger->set_level(level);
}

spdlog::level::level_enum Level() {
    return registry().level;
}

// The match is exact and case-sensitive; out is untouched when nothing matches.
bool ParseLevel(std::string_view text, spdlog::level::level_enum& out) {
    static constexpr std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
        {"trace", spdlog::level::trace},       {"debug", spdlog::level::debug},
        {"info", spdlog::level::info},         {"warn", spdlog::level::warn},
        {"warning", spdlog::level::warn},      {"error", spdlog::level::err},
        {"critical", spdlog::level::critical}, {"off", spdlog::level::off},
    };
    for (auto& [name, level] : kLevels) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

void InitFromEnvironment() {
    const char* env = std::getenv("BRAWLIX_LOG_LEVEL");
    if (!env || !*env) return;
    spdlog::level::level_enum level;
    // level has no value until ParseLevel succeeds, so it is used in this branch only; a bad
    // setting leaves the current level as it was.
    if (ParseLevel(env, level)) {
        SetLevel(level);
    } else {
        Get("engine").warn("BRAWLIX_LOG_LEVEL='{}' is not a level (trace, debug, info, warn, error, off)",
                           env);
    }
}

Capture::Capture() {
    auto& sink = *registry().capture;
    std::lock_guard lock(registry().mutex);
    // Captures may overlap and share one list: only the first clears it, so an inner one also sees
    // the outer's earlier lines, and Clear on either empties it for both.
    if (sink.users++ == 0) sink.lines.clear();
}

Capture::~Capture() {
    std::lock_guard lock(registry().mutex);
    --registry().capture->users;
}

std::vector<std::string> Capture::Lines() const {
    std::lock_guard lock(registry().mutex);
    return registry().capture->lines;
}

bool Capture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Both fragments must be in the same line, in either order.
bool Capture::Contains(std::string_view a, std::string_view b) const {
    for (const auto& line : Lines()) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

size_t Capture::Count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice counts once, and an empty
    // fragment matches every line.
    auto lines = Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

void Capture::Clear() {
    std::lock_guard lock(registry().mutex);
    registry().capture->lines.clear();
}

}  // namespace bx::log
