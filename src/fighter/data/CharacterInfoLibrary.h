#pragma once
// Loads the power-level records "CharacterInfo/<name>" (assets/CharacterInfo/<name>.json) and
// keeps them for the run.
//
// A record may start from another one: {"extends": "CharacterInfo/Base/Level2", "maxHP": 1400}.
// The base is resolved first (it may extend a base of its own), then the record is merged over
// it: objects merge key by key, arrays and plain values replace. A missing base, a loop of bases
// or a chain deeper than kMaxExtendsDepth is logged and the chain stops there.
//
// Every field is validated: a field of the wrong type is logged with the file and the field
// ("CharacterInfo/DARO_LV1: dashStateData.kiCost: expected a number") and keeps its default;
// unknown fields are warned about. Loading happens while a match is built, never per frame.
#include <memory>
#include <string>
#include <string_view>

#include "fighter/data/CharacterInfo.h"
#include "platform/resources/Resources.h"

class CharacterInfoLibrary {
public:
    static constexpr int kMaxExtendsDepth = 8;  // bases above a record
    static constexpr std::string_view kFolder = "CharacterInfo/";

    // The record named name ("DARO_LV1"), loaded once and cached. Never null: a record whose file
    // is missing or unreadable is logged and replaced by Fallback(name).
    static const CharacterInfo* Load(std::string_view name);
    // Whether the file exists (no load, no log).
    static bool Exists(std::string_view name);
    static void ClearCache();

    // The document of the record at path ("CharacterInfo/X") with its bases merged in and the
    // "extends" key removed; null (logged) when the record itself is missing.
    static std::unique_ptr<bx::Json> ResolveExtends(std::string_view path);
    // Merges overlay into base: objects key by key, everything else replaces.
    static void MergeInto(bx::Json& base, const bx::Json& overlay);
    // Reads a resolved document; file names it in the log.
    static CharacterInfo Parse(const bx::Json& document, std::string_view file);
    // A playable stand-in: default statistics, four combo steps, and one hit record for every
    // hit index so that no lookup the states make comes back empty.
    static CharacterInfo Fallback(std::string_view name);
};
