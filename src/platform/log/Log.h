#pragma once
// Named loggers, one per area of the game ("engine", "data", "fighter", ...), all sharing
// one console sink and, in tests, a capture sink.
#include <spdlog/logger.h>

#include <string>
#include <string_view>
#include <vector>

namespace bx::log {

// The logger of an area, created on first use. Cache the reference: lookup takes a lock.
spdlog::logger& Get(std::string_view area);

// Level for every logger, now and for those created later.
void SetLevel(spdlog::level::level_enum level);
spdlog::level::level_enum Level();

// Parses "trace", "debug", "info", "warn", "error", "critical", "off"; false when unknown.
bool ParseLevel(std::string_view text, spdlog::level::level_enum& out);

// Reads BRAWLIX_LOG_LEVEL; the command line may override it afterwards.
void InitFromEnvironment();

// Collects every line logged while it lives ("area level: message"), for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> Lines() const;
    // True when some captured line contains every given fragment.
    bool Contains(std::string_view fragment) const;
    bool Contains(std::string_view a, std::string_view b) const;
    size_t Count(std::string_view fragment) const;
    void Clear();
};

}  // namespace bx::log
