/*
 * Writes events to the debug log; the key and value form wraps its pair in a one-entry object
 * first.
 */
#include "data/TrackingManager.h"

#include "platform/log/Log.h"

namespace {
auto& dataLog = bx::log::Get("data");
}

void TrackingManager::TrackEvent(std::string_view eventName) {
    dataLog.debug("event {}", eventName);
}

void TrackingManager::TrackEvent(std::string_view eventName, const Parameters& parameters) {
    // Invalid UTF-8 is replaced, where the default handler would throw.
    dataLog.debug("event {} {}", eventName,
                  parameters.dump(-1, ' ', false, Parameters::error_handler_t::replace));
}

void TrackingManager::TrackEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    TrackEvent(eventName, Parameters{{std::string(key), std::string(value)}});
}
