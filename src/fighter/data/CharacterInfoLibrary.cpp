/*
 * Turns authored JSON into power-level records and keeps them for the run. Load checks the name,
 * resolves the chain of "extends" bases into one merged document, parses it and caches the result
 * under its name. Parse reads field by field through RecordReader, then repairs values and lists
 * that the states rely on, so callers get a record with every required hit and combo step. A
 * record that cannot be read is replaced by a built-in one, so Load does not return null. The
 * cache belongs to one assets root and owns the records; callers only borrow pointers.
 */
#include "fighter/data/CharacterInfoLibrary.h"

#include <algorithm>
#include <map>

#include "fighter/data/RecordReader.h"
#include "framework/GameConfig.h"
#include "platform/log/Log.h"

namespace {

spdlog::logger& dataLog() {
    static spdlog::logger& log = bx::log::Get("data");
    return log;
}

struct Cache {
    std::filesystem::path root;  // the assets root the records were read from
    // Records are held by pointer so their addresses stay the same while the map grows. The
    // transparent comparison lets Load search with a string_view without building a string.
    std::map<std::string, std::unique_ptr<CharacterInfo>, std::less<>> records;
};

Cache& cache() {
    static Cache c;
    // A changed assets root empties the cache at the next access, which ends the life of every
    // record handed out before. The first call also passes here, with nothing to drop.
    if (c.root != bx::Resources::Root()) {
        c.records.clear();
        c.root = bx::Resources::Root();
    }
    return c;
}

// Record paths come from content; keep them inside the records' folder.
bool IsSafeRecordPath(std::string_view path) {
    // The path must be longer than the folder prefix, so the folder alone, as an empty name would
    // give, is refused.
    if (path.size() <= CharacterInfoLibrary::kFolder.size()) return false;
    if (path.substr(0, CharacterInfoLibrary::kFolder.size()) != CharacterInfoLibrary::kFolder) return false;
    // A backslash or a colon could act as a separator or drive mark on Windows and slip past the
    // checks on '/'.
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    if (path.find("//") != std::string_view::npos || path.back() == '/') return false;
    // Walks the parts between slashes. For "CharacterInfo/../x" the first slash is at 13, the next
    // part runs from 14 to 16 and is "..", so the path is refused. After the last part, slash
    // equals the size and start moves one past it, which ends the loop.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, slash - start);
        if (part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Formats the way to a faulty base for the log: a chain of A and B with last A gives "A -> B ->
// A".
std::string ChainText(const std::vector<std::string>& chain, std::string_view last) {
    std::string text;
    for (const auto& step : chain) text += step + " -> ";
    return text + std::string(last);
}

// Returns the record at path merged over its bases, or null when the record itself is unreadable.
// The chain lists the records being resolved, from the requested one down to this one. A problem
// with the base costs only the base: the record's own fields are still returned.
std::unique_ptr<bx::Json> Resolve(std::string_view path, std::vector<std::string>& chain) {
    const bx::Json* doc = bx::Resources::LoadJson(path);
    if (!doc) return nullptr;  // logged by Resources
    if (!doc->is_object()) {
        dataLog().error("{}: the record should be a JSON object", path);
        return nullptr;
    }
    // The document is borrowed from Resources, so a private copy is made for the erasing and
    // merging below.
    auto own = std::make_unique<bx::Json>(*doc);
    auto it = own->find("extends");
    if (it == own->end()) return own;
    // Moved out first because erasing the key destroys the value the iterator refers to. With the
    // key gone, it cannot reach the merged document.
    const bx::Json base = std::move(*it);
    own->erase("extends");

    const std::string file(path);
    if (!base.is_string()) {
        dataLog().error(
            "{}: field 'extends' should be a record path such as \"CharacterInfo/Base/Standard\"; "
            "ignored",
            file);
        return own;
    }
    const auto& basePath = base.get_ref<const std::string&>();
    if (!IsSafeRecordPath(basePath)) {
        dataLog().error("{}: field 'extends' names '{}', which is not a record under {}; ignored", file,
                        basePath, CharacterInfoLibrary::kFolder);
        return own;
    }
    // Checked before the recursion, which would otherwise not end for two records that extend each
    // other.
    if (std::find(chain.begin(), chain.end(), basePath) != chain.end()) {
        dataLog().error("{}: field 'extends' makes a cycle {}; the base is ignored", file,
                        ChainText(chain, basePath));
        return own;
    }
    // The chain counts the requested record too, so its size is one more than the bases already
    // taken. Exceeding the limit therefore means that the allowed number of bases is used up.
    if (static_cast<int>(chain.size()) > CharacterInfoLibrary::kMaxExtendsDepth) {
        dataLog().error("{}: field 'extends' goes deeper than {} bases ({}); the base is ignored", file,
                        CharacterInfoLibrary::kMaxExtendsDepth, ChainText(chain, basePath));
        return own;
    }
    if (!bx::Resources::Exists(basePath)) {
        dataLog().error("{}: field 'extends' names base record '{}', which does not exist; ignored", file,
                        basePath);
        return own;
    }
    // Pushed only for the length of the recursion, so the chain again ends with the current record
    // afterwards.
    chain.push_back(basePath);
    auto merged = Resolve(basePath, chain);
    chain.pop_back();
    if (!merged) {
        dataLog().error("{}: field 'extends': base record '{}' could not be read; ignored", file, basePath);
        return own;
    }
    // The base is the target and this record the overlay, so the record closest to the requested
    // one wins. The base has already absorbed its own bases by now.
    CharacterInfoLibrary::MergeInto(*merged, *own);
    return merged;
}

// ---- Reading the records -------------------------------------------------------------------

template <class T>
void ReadSpawn(RecordReader& r, T& out) {
    // Projectiles and particle effects share these field names. This also finishes the reader, so
    // the wrappers below add nothing after it.
    r.Read("template", out.templatePath);
    r.Read("timeCreate", out.timeCreate);
    r.Read("offset", out.offset);
    r.Read("isAutoDestroy", out.isAutoDestroy);
    r.Finish();
}

template <class T>
void ReadObject(RecordReader& parent, std::string_view key, T& out, void (*read)(RecordReader&, T&)) {
    // A missing object leaves out untouched, with the defaults of its struct. The child reader
    // carries the key, and read is expected to finish it.
    if (const bx::Json* v = parent.Object(key)) {
        RecordReader child = parent.Child(*v, key);
        read(child, out);
    }
}

// Arrays replace as a whole; an element that is not an object is logged and keeps defaults.
template <class T>
void ReadList(RecordReader& parent, std::string_view key, std::vector<T>& out,
              void (*read)(RecordReader&, T&)) {
    // No array means the list stays as it was, whereas an empty array clears it.
    const bx::Json* v = parent.Array(key);
    if (!v) return;
    out.clear();
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        T item;
        // Names the element for messages, such as "atkData[2]".
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*v)[i].is_object()) {
            parent.Error(name, "should be an object; the defaults are used");
        } else {
            RecordReader child = parent.Child((*v)[i], name);
            read(child, item);
        }
        // A faulty element is still added, so the ones after it keep their positions; for atkData
        // the position is the combo step.
        out.push_back(std::move(item));
    }
}

void ReadProjectile(RecordReader& r, Projectile& p) {
    ReadSpawn(r, p);
}
void ReadParticle(RecordReader& r, ParticleEffect& p) {
    ReadSpawn(r, p);
}

void ReadAtk(RecordReader& r, AtkStateData& d) {
    r.Read("spdMax", d.spdMax);
    r.ReadEnum("atkSound", d.atkSound, kSoundIndexNames);
    r.Read("friction", d.friction);
    r.Read("moveTime", d.moveTime);
    r.Read("endTime", d.endTime);
    r.Read("changeTime", d.changeTime);
    r.Finish();
}

void ReadCounter(RecordReader& r, CounterStateData& d) {
    r.Read("spd", d.spd);
    r.Read("moveTime", d.moveTime);
    r.Read("friction", d.friction);
    r.Read("endTime", d.endTime);
    r.Read("counterTime", d.counterTime);
    ReadList(r, "projectile", d.projectile, &ReadProjectile);
    ReadList(r, "particleFx", d.particleFx, &ReadParticle);
    r.Finish();
}

void ReadDash(RecordReader& r, DashStateData& d) {
    r.Read("waitTime", d.waitTime);
    r.Read("changeTime", d.changeTime);
    r.Read("endTime", d.endTime);
    r.Read("kiCost", d.kiCost);
    r.Finish();
}

void ReadCharge(RecordReader& r, ChargeEnergyData& d) {
    r.Read("recoverySpd", d.recoverySpd);
    r.Read("waitTime", d.waitTime);
    r.Read("tranformTime", d.tranformTime);
    r.Finish();
}

void ReadNormalMove(RecordReader& r, NormalMoveData& d) {
    ReadObject(r, "projectile", d.projectile, &ReadProjectile);
    ReadObject(r, "particleFx", d.particleFx, &ReadParticle);
    r.Read("endTime", d.endTime);
    r.Read("kiCost", d.kiCost);
    r.Finish();
}

void ReadSuperMove(RecordReader& r, SuperMoveData& d) {
    r.ReadEnum("pushSound", d.pushSound, kSoundIndexNames);
    r.ReadEnum("atkSound", d.atkSound, kSoundIndexNames);
    r.Read("moveTime", d.moveTime);
    r.Read("endMoveTime", d.endMoveTime);
    r.Read("endAtkTime", d.endAtkTime);
    r.Read("spdMax", d.spdMax);
    r.Read("friction", d.friction);
    r.Finish();
}

void ReadUltimate(RecordReader& r, UltimateMoveData& d) {
    ReadObject(r, "projectile", d.projectile, &ReadProjectile);
    ReadList(r, "prepareFx", d.prepareFx, &ReadParticle);
    ReadList(r, "auraFx", d.auraFx, &ReadParticle);
    r.Read("endTime", d.endTime);
    r.Read("chargeEnergyTime", d.chargeEnergyTime);
    r.Read("pushSpeed", d.pushSpeed);
    r.Read("kiCost", d.kiCost);
    r.Read("animationName", d.animationName);
    r.Read("isShowAura", d.isShowAura);
    r.Finish();
}

// The fields the three named kinds share; the caller finishes the reader.
void ReadUltimateS1Fields(RecordReader& r, UltimateMoveS1Data& d) {
    // Works for the S2 and S3 records as well, which are passed as their S1 base. It must not
    // finish the reader, since those two still have fields of their own to read.
    ReadObject(r, "projectile", d.projectile, &ReadProjectile);
    r.Read("endTime", d.endTime);
    r.Read("chargeEnergyTime", d.chargeEnergyTime);
    r.Read("pushSpeed", d.pushSpeed);
    r.Read("animationName", d.animationName);
    r.Read("kiCost", d.kiCost);
    r.Read("isShowAura", d.isShowAura);
}

void ReadUltimateS1(RecordReader& r, UltimateMoveS1Data& d) {
    ReadUltimateS1Fields(r, d);
    r.Finish();
}

void ReadUltimateS2(RecordReader& r, UltimateMoveS2Data& d) {
    ReadUltimateS1Fields(r, d);
    r.Read("numProjectile", d.numProjectile);
    r.Read("randomPos", d.randomPos);
    ReadObject(r, "chargeAuraTemplate", d.chargeAuraTemplate, &ReadParticle);
    // The shots are spread over numProjectile - 1 intervals: fewer than 2 leaves none.
    if (d.numProjectile < 2) {
        // The replacement comes from a freshly built struct, so the message and the value used
        // follow the struct's default. As an example of the rule, 5 shots have 4 intervals between
        // them and 1 shot has 0.
        r.Error("numProjectile", "should be at least 2 (a barrage); " +
                                     std::to_string(UltimateMoveS2Data{}.numProjectile) + " is used");
        d.numProjectile = UltimateMoveS2Data{}.numProjectile;
    }
    r.Finish();
}

void ReadUltimateS3(RecordReader& r, UltimateMoveS3Data& d) {
    ReadUltimateS1Fields(r, d);
    r.Read("numProjectile", d.numProjectile);
    ReadObject(r, "chargeAuraTemplate", d.chargeAuraTemplate, &ReadParticle);
    // The ring divides the circle and the hit among its blasts: none or one is no ring.
    if (d.numProjectile < 2) {
        r.Error("numProjectile", "should be at least 2 (a ring); " +
                                     std::to_string(UltimateMoveS3Data{}.numProjectile) + " is used");
        // Replaced rather than raised to 2, so a faulty count gives the usual ring.
        d.numProjectile = UltimateMoveS3Data{}.numProjectile;
    }
    r.Finish();
}

void ReadHit(RecordReader& r, HitData& d) {
    r.ReadEnum("index", d.index, kHitDataIndexNames);
    r.ReadEnum("hitType", d.hitType, kHitTypeNames);
    r.ReadEnum("hitDirection", d.hitDirection, kHitDirectionNames);
    r.Read("dame", d.dame);
    r.Read("hitFx", d.hitFx);
    r.ReadEnum("hitSound", d.hitSound, kSoundIndexNames);
    r.Read("pushForce", d.pushForce);
    r.Read("friction", d.friction);
    r.Read("stunTime", d.stunTime);
    r.Read("moveTime", d.moveTime);
    r.Read("canCounter", d.canCounter);
    r.Read("canBreakBlock", d.canBreakBlock);
    r.Finish();
}

void ReadSound(RecordReader& r, SoundData& d) {
    r.ReadEnum("soundIndex", d.soundIndex, kSoundIndexNames);
    r.Read("clip", d.clip);
    r.Read("volume", d.volume);
    r.Read("pitch", d.pitch);
    r.Read("isLoop", d.isLoop);
    r.Finish();
}

// Hit indices the states and animation events select; each level must have a record for them
// because the attack code looks them up without a null check.
constexpr HitDataIndexName kRequiredHits[] = {
    HitDataIndexName::ATK_COMBO_1,       HitDataIndexName::ATK_COMBO_2,    HitDataIndexName::ATK_COMBO_3,
    HitDataIndexName::ATK_COMBO_4,       HitDataIndexName::NORMAL_MOVE,    HitDataIndexName::ULTIMATE_MOVE_0,
    HitDataIndexName::SUPER_ATK_1,       HitDataIndexName::SUPER_ATK_PUSH, HitDataIndexName::DASH_ATK,
    HitDataIndexName::COUNTER,           HitDataIndexName::COUNTER_ATK,    HitDataIndexName::ULTIMATE_MOVE_1,
    HitDataIndexName::ULTIMATE_MOVE_LOSE};

// A stand-alone modest hit for an index the record lacks. Fields not set here, such as hitType,
// hitDirection and canCounter, keep the defaults of HitData.
HitData DefaultHit(HitDataIndexName index) {
    HitData hit;
    hit.index = index;
    hit.dame = 10;
    hit.hitSound = SoundIndex::HIT_1;
    hit.pushForce = 200;
    hit.friction = 8;
    hit.stunTime = 0.3f;
    hit.moveTime = 0.15f;
    return hit;
}

// The times are ordered on purpose: movement ends at 0.1, changeTime follows at 0.25 and endTime
// comes last at 0.4.
AtkStateData DefaultAtkStep() {
    AtkStateData step;
    step.spdMax = 400;
    step.atkSound = SoundIndex::ATK_1;
    step.friction = 2000;
    step.moveTime = 0.1f;
    step.endTime = 0.4f;
    step.changeTime = 0.25f;
    return step;
}

// Fills what the states index without checks, so that a faulty record cannot crash a match.
void Complete(CharacterInfo& info, RecordReader& r) {
    // Lists are only ever lengthened: authored steps keep their places, defaults fill the end, and
    // steps beyond the count stay.
    const auto steps = static_cast<size_t>(GameConfig::MAX_ATK_COMBO);
    if (info.atkData.size() < steps) {
        r.Error("atkData", "should have " + std::to_string(steps) + " combo steps but has " +
                               std::to_string(info.atkData.size()) + "; default steps are added");
        while (info.atkData.size() < steps) info.atkData.push_back(DefaultAtkStep());
    }
    // Not reported, unlike missing steps, because a blank name is a valid entry.
    if (info.comboAttackList.size() < steps) info.comboAttackList.resize(steps);  // empty: standard animation
    std::string missing;
    for (HitDataIndexName index : kRequiredHits) {
        const bool present = std::any_of(info.hitDataList.begin(), info.hitDataList.end(),
                                         [&](const HitData& h) { return h.index == index; });
        if (!present) {
            // The name table is indexed by the enum's value, so its order must match
            // HitDataIndexName. Names are gathered to give one message for the whole record.
            missing +=
                (missing.empty() ? "" : ", ") + std::string(kHitDataIndexNames[static_cast<size_t>(index)]);
            // Added even if other records exist for different indices; the check is per index, so
            // a duplicate authored index is left alone.
            info.hitDataList.push_back(DefaultHit(index));
        }
    }
    if (!missing.empty()) r.Error("hitDataList", "has no record for " + missing + "; default ones are added");
}

}  // namespace

void CharacterInfoLibrary::MergeInto(bx::Json& base, const bx::Json& overlay) {
    // Without two objects there is nothing to merge by key, so the overlay replaces the base
    // whole.
    if (!base.is_object() || !overlay.is_object()) {
        base = overlay;
        return;
    }
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        auto found = base.find(it.key());
        // Only object over object is merged deeper. With base {"a":{"x":1,"y":2},"b":[1,2]} and
        // overlay {"a":{"y":3},"b":[5]} the result is {"a":{"x":1,"y":3},"b":[5]}: x survives, but
        // the array is replaced and not joined.
        if (found != base.end() && found->is_object() && it->is_object()) {
            MergeInto(*found, *it);
        } else {
            base[it.key()] = *it;
        }
    }
}

std::unique_ptr<bx::Json> CharacterInfoLibrary::ResolveExtends(std::string_view path) {
    // The chain starts with the record itself, so a record that extends itself is caught as the
    // cycle "A -> A".
    std::vector<std::string> chain{std::string(path)};
    return Resolve(path, chain);
}

CharacterInfo CharacterInfoLibrary::Parse(const bx::Json& document, std::string_view file) {
    CharacterInfo info;
    RecordReader r(document, file, "", dataLog());
    // Reading goes on after this message, so the caller still gets a record, with its lists filled
    // by Complete.
    if (!document.is_object()) {
        dataLog().error("{}: the record should be a JSON object; defaults are used", file);
    }
    r.Read("fighterName", info.fighterName);
    r.Read("AvataName", info.AvataName);
    r.Read("animatorController", info.animatorController);
    r.Read("maxHP", info.maxHP);
    r.Read("def", info.def);
    r.Read("maxKI", info.maxKI);
    r.Read("moveSpd", info.moveSpd);
    r.Read("kiColor", info.kiColor);
    r.Read("ghostColor", info.ghostColor);
    ReadObject(r, "normalMoveData", info.normalMoveData, &ReadNormalMove);
    ReadObject(r, "ultimateMoveData", info.ultimateMoveData, &ReadUltimate);
    ReadObject(r, "ultimateMoveS1Data", info.ultimateMoveS1Data, &ReadUltimateS1);
    ReadObject(r, "ultimateMoveS2Data", info.ultimateMoveS2Data, &ReadUltimateS2);
    ReadObject(r, "ultimateMoveS3Data", info.ultimateMoveS3Data, &ReadUltimateS3);
    ReadObject(r, "superMoveData", info.superMoveData, &ReadSuperMove);
    ReadObject(r, "chargeEnergyData", info.chargeEnergyData, &ReadCharge);
    ReadList(r, "atkData", info.atkData, &ReadAtk);
    ReadObject(r, "counterStateData", info.counterStateData, &ReadCounter);
    ReadObject(r, "dashStateData", info.dashStateData, &ReadDash);
    ReadList(r, "hitDataList", info.hitDataList, &ReadHit);
    ReadList(r, "soundData", info.soundData, &ReadSound);
    r.Read("ultimateCustom", info.ultimateCustom);
    r.Read("comboAttackList", info.comboAttackList);
    if (info.maxHP < 1) {
        r.Error("maxHP", "should be at least 1; 1000 is used");
        info.maxHP = 1000;
    }
    // Written as a negation so that a NaN, for which every comparison is false, is replaced too.
    if (!(info.maxKI > 0)) {
        r.Error("maxKI", "should be above 0; 100 is used");
        info.maxKI = 100;
    }
    // Must come after all lists are read, since it judges what they lack, and before Finish, since
    // it still reports through r.
    Complete(info, r);
    r.Finish();
    return info;
}

CharacterInfo CharacterInfoLibrary::Fallback(std::string_view name) {
    CharacterInfo info;
    info.fighterName = std::string(name);
    // Mirrors what Complete guarantees for a parsed record: the full number of steps, as many
    // blank animation names, and one hit per required index.
    info.atkData.assign(static_cast<size_t>(GameConfig::MAX_ATK_COMBO), DefaultAtkStep());
    info.comboAttackList.resize(static_cast<size_t>(GameConfig::MAX_ATK_COMBO));
    for (HitDataIndexName index : kRequiredHits) info.hitDataList.push_back(DefaultHit(index));
    return info;
}

bool CharacterInfoLibrary::Exists(std::string_view name) {
    const std::string path = std::string(kFolder) + std::string(name);
    // The path check runs first, so a refused name never reaches the file lookup. Nothing is
    // logged here, which suits callers that merely probe for a level.
    return IsSafeRecordPath(path) && bx::Resources::Exists(path);
}

// Returns a borrowed pointer that is valid until the cache is cleared or the assets root changes.
// The name is given without the folder, and it is also the cache key.
const CharacterInfo* CharacterInfoLibrary::Load(std::string_view name) {
    Cache& c = cache();
    if (auto it = c.records.find(name); it != c.records.end()) return it->second.get();

    const std::string path = std::string(kFolder) + std::string(name);
    std::unique_ptr<CharacterInfo> info;
    if (!IsSafeRecordPath(path)) {
        dataLog().error("{}: not a valid power-level record name; a default record is used", path);
    } else if (!bx::Resources::Exists(path)) {
        dataLog().error("{}: power-level record not found; a default record is used", path);
    } else if (auto document = ResolveExtends(path)) {
        info = std::make_unique<CharacterInfo>(Parse(*document, path));
    } else {
        dataLog().error("{}: power-level record could not be read; a default record is used", path);
    }
    // The substitute is cached like a real record, so a bad name is logged once and not on each
    // call. A record added later is picked up only after the cache has been emptied.
    if (!info) info = std::make_unique<CharacterInfo>(Fallback(name));
    // Taken before the move below, which empties info; the record itself stays at the same
    // address.
    const CharacterInfo* result = info.get();
    c.records.emplace(std::string(name), std::move(info));
    return result;
}

void CharacterInfoLibrary::ClearCache() {
    // Destroys the records, so every pointer obtained from Load must be dropped first and fetched
    // again afterwards.
    cache().records.clear();
}
