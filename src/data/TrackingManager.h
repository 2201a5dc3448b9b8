#pragma once
// The analytics hook. Events are prepared by their callers and dropped here (logged at debug
// level), so an analytics service can be connected in this one place.
#include "framework/SingletonMono.h"

#include <nlohmann/json.hpp>

#include <string_view>

class TrackingManager : public Orvelkit::SingletonMono<TrackingManager> {
public:
    using Parameters = nlohmann::ordered_json;  // an object of parameter name to value

    void TrackEvent(std::string_view eventName);
    void TrackEvent(std::string_view eventName, const Parameters& parameters);
    void TrackEvent(std::string_view eventName, std::string_view key, std::string_view value);
};
