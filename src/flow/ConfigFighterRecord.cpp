/*
 * Turns one JSON object into a fighter record, supplies the key getters a table can be searched
 * by, and splits the power-level list. A record with a missing name or price is kept, since its
 * position is the fighter's index, but is made unobtainable.
 */
#include "flow/ConfigFighterRecord.h"

std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty level_data gives one empty
    // string, not an empty list.
    while (true) {
        const size_t comma = level_data.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(level_data.substr(start));
            return parts;
        }
        parts.push_back(level_data.substr(start, comma - start));
        start = comma + 1;
    }
}

// The lambdas capture nothing, so they convert to plain function pointers. Any other field name
// gives null, which the caller must check.
ConfigFighterRecord::KeyField ConfigFighterRecord::FindKeyField(std::string_view field) {
    if (field == "name") return [](const ConfigFighterRecord& r) { return TableKey{r.name}; };
    if (field == "unlock_price") {
        return [](const ConfigFighterRecord& r) { return TableKey{int64_t{r.unlock_price}}; };
    }
    if (field == "ai_level") {
        return [](const ConfigFighterRecord& r) { return TableKey{int64_t{r.ai_level}}; };
    }
    return nullptr;
}

ConfigFighterRecord ConfigFighterRecord::FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader) {
    ConfigFighterRecord r;
    constexpr std::string_view kNotForSale = "the fighter is not for sale";
    const bool named = reader.Require(json, "name", r.name, "the fighter cannot be found by name");
    reader.Read(json, "display_name", r.display_name);
    reader.Read(json, "skin_name", r.skin_name);
    reader.Read(json, "skin_texture_id", r.skin_texture_id);
    reader.Read(json, "image", r.image);
    reader.Require(json, "level_data", r.level_data, "the fighter has no power levels");
    reader.Read(json, "ai_level", r.ai_level);
    // A price that is not all there must not make the fighter free (Zeni at 0 unlocks it in
    // every profile): such a fighter is listed but cannot be had.
    const bool priced = reader.Require(json, "unlock_price", r.unlock_price, kNotForSale);
    const bool typed = reader.RequireEnum(json, "price_type", r.price_type, kCurrencyTypeCount,
                                          &CurrencyTypeFromString, kNotForSale);
    // One failed field is enough: a price of 500 with an unreadable price_type ends as
    // COMMING_SOON at 0.
    if (!named || !priced || !typed) {
        r.price_type = CurrencyType::COMMING_SOON;
        r.unlock_price = 0;
    }
    reader.Read(json, "Trial", r.Trial);
    reader.Read(json, "ignoreOnIOS", r.ignoreOnIOS);
    return r;
}
