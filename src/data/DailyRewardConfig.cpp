/*
 * Turns the authored JSON table into the login track, one step for each array entry. Load fetches
 * the table and hands it to FromJson, which refuses it outright when its outer shape is wrong but
 * keeps going past a fault inside one entry. Load folds a refusal into an empty track, so its
 * callers see a finished track instead of an error.
 */
#include "data/DailyRewardConfig.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {
auto& dataLog = bx::log::Get("data");
}  // namespace

std::optional<DailyRewardType> DailyRewardTypeFromString(std::string_view name) {
    if (name == "Diamond") return DailyRewardType::Diamond;
    if (name == "Zeni") return DailyRewardType::Zeni;
    if (name == "Skin") return DailyRewardType::Skin;
    return std::nullopt;
}

std::optional<DailyRewardConfig> DailyRewardConfig::FromJson(const Orvelkit::Json& json,
                                                             std::string_view source) {
    const auto records = json.is_object() ? json.find("records") : json.end();
    if (!json.is_object() || records == json.end() || !records->is_array()) {
        dataLog.error("{}: should be an object with an array 'records'; the login track is empty", source);
        return std::nullopt;
    }
    Orvelkit::JsonReader reader(source, dataLog);
    DailyRewardConfig config;
    for (const auto& value : *records) {
        DailyRewardConfigData step;
        // The size before the push is the new step's position. Both paths through the loop push
        // one step, so the third entry gets 2 even when the second is broken.
        step.DayIndex = static_cast<int>(config.Record.size());
        reader.SetScope("records[" + std::to_string(step.DayIndex) + "]");
        if (!value.is_object()) {
            dataLog.error("{}: records[{}] is not an object; the step pays nothing", source, step.DayIndex);
            config.Record.push_back(step);
            continue;
        }
        constexpr std::string_view kPaysNothing = "the step pays nothing";
        reader.Read(value, "Icon", step.Icon);
        const bool hasType = reader.RequireEnum(value, "Reward", step.Reward, kDailyRewardTypeCount,
                                                &DailyRewardTypeFromString, kPaysNothing);
        bool hasAmount = true;
        // A Skin step skips the amount, so leaving it out is no error.
        if (step.Reward != DailyRewardType::Skin) {
            hasAmount = reader.Require(value, "Amount", step.Amount, kPaysNothing);
            if (hasAmount && step.Amount < 0) {
                reader.Error("Amount", "is negative; the step pays nothing");
                hasAmount = false;
            }
        }
        if (!hasType || !hasAmount) {
            // Resets both fields, since one may have been read: an unreadable Reward beside an
            // Amount of 50 must not pay 50. Claiming the step then adds 0 Diamonds and moves the
            // player on.
            step.Reward = DailyRewardType::Diamond;
            step.Amount = 0;
        }
        config.Record.push_back(step);
    }
    return config;
}

DailyRewardConfig DailyRewardConfig::Load() {
    const std::string source = std::string(kPath) + ".json";
    const bx::Json* json = bx::Resources::LoadJson(kPath);
    if (!json) {
        dataLog.error("{}: missing or not valid JSON; the login track is empty", source);
        return {};
    }
    auto config = FromJson(*json, source);
    return config ? std::move(*config) : DailyRewardConfig{};
}
