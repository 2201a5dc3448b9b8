/*
 * Turns a recorded fight into bytes and back, and reduces or describes fighter state so two runs
 * of a fight can be compared. Serialize passes its fields through a little-endian Writer and
 * closes with a SHA-256 digest; Parse checks that digest first, then takes the same fields in the
 * same order through a Reader. The Reader keeps its first error and gives zeros afterwards, so
 * Parse can read a group of fields and check once. Load only adds the disk access around Parse.
 * Live fighters enter through the static Of functions, and Hash packs a frame's state into four
 * bytes that the Describe functions can name.
 */
#include "match/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/device/Sha256.h"
#include "platform/input/Input.h"

namespace {

constexpr size_t kDigestBytes = 32;
// The smallest whole file: magic, version, empty texts, no frames, the end state and the digest.
constexpr size_t kFighterStateBytes = 4 + 4 + 2 + 4 + 4 + 1;
// Comes to 103 bytes. Parse relies on this floor when it takes the 32 digest bytes off the end and
// looks at the first four bytes.
constexpr size_t kMinFileBytes =
    4 + 2 + 1 + 8 + 4 + 2 + 2 + 2 + 4 + 4 + 2 * kFighterStateBytes + kDigestBytes;

// Codes of a run, two bits per axis, then two for the time scale.
enum AxisCode : uint8_t { kAxisZero = 0, kAxisPlus = 1, kAxisMinus = 2, kAxisFloat = 3 };
// Code 2 is not assigned, and ReadRuns refuses it.
enum ScaleCode : uint8_t { kScaleOne = 0, kScaleZero = 1, kScaleFloat = 3 };

// Picks the shortest form that gives back exactly the same float. Negative zero compares equal to
// 0, so the sign test sends it to kAxisFloat, which keeps its sign bit. 0.5 also becomes
// kAxisFloat, and its four bytes then follow the run's codes.
uint8_t CodeOf(float v) {
    if (v == 0 && !std::signbit(v)) return kAxisZero;
    if (v == 1) return kAxisPlus;
    if (v == -1) return kAxisMinus;
    return kAxisFloat;
}

class Writer {
public:
    std::string bytes;
    void U8(uint8_t v) { bytes.push_back(char(v)); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    // The length goes into one byte and text beyond kMaxText is cut off, so the reader's limit
    // always holds for what is written here.
    void Text(std::string_view s) {
        const size_t n = std::min(s.size(), ReplayFile::kMaxText);
        U8(uint8_t(n));
        bytes.append(s.data(), n);
    }

private:
    // Shifts out the lowest byte first, so the result does not depend on the machine's byte order:
    // 0x0102 in two bytes gives 02, then 01.
    void Le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(char((v >> (8 * i)) & 0xff));
    }
};

// Reads from a byte range; any read past the end sets failed and names the field.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return bytes_.size() - at_; }
    // The first reason wins, since later errors are often just its consequences. The text must not
    // be empty, because failed() tests for exactly that.
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

    uint8_t U8(const char* field) { return uint8_t(Le(1, field)); }
    uint16_t U16(const char* field) { return uint16_t(Le(2, field)); }
    uint32_t U32(const char* field) { return uint32_t(Le(4, field)); }
    uint64_t U64(const char* field) { return Le(8, field); }
    int32_t I32(const char* field) { return int32_t(U32(field)); }
    float F32(const char* field) { return std::bit_cast<float>(U32(field)); }
    std::string Text(const char* field) {
        const size_t n = U8(field);
        if (failed()) return {};
        if (n > ReplayFile::kMaxText) {
            Fail(std::string(field) + ": " + std::to_string(n) + " characters, more than " +
                 std::to_string(ReplayFile::kMaxText));
            return {};
        }
        // The length byte is checked against what remains before anything is copied, so at_ never
        // passes the end and left() cannot wrap around.
        if (n > left()) {
            Fail(std::string(field) + ": cut short");
            return {};
        }
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }

private:
    uint64_t Le(int n, const char* field) {
        if (failed()) return 0;
        if (left() < size_t(n)) {
            Fail(std::string(field) + ": cut short");
            return 0;
        }
        uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed: a byte 0xff would otherwise
        // widen to all ones and overwrite the higher bytes.
        for (int i = 0; i < n; ++i) v |= uint64_t(uint8_t(bytes_[at_ + size_t(i)])) << (8 * i);
        at_ += size_t(n);
        return v;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

void WriteState(Writer& w, const ReplayFighterState& s) {
    w.I32(s.hp);
    w.F32(s.ki);
    w.U16(uint16_t(s.state));
    w.F32(s.x);
    w.F32(s.y);
    w.U8(s.facingRight ? 1 : 0);
}

// Must read in the order WriteState writes. The facing byte accepts only 0 and 1, so one state has
// a single encoding.
ReplayFighterState ReadState(Reader& r, const char* who) {
    ReplayFighterState s;
    s.hp = r.I32(who);
    s.ki = r.F32(who);
    s.state = StateID(r.U16(who));
    s.x = r.F32(who);
    s.y = r.F32(who);
    const uint8_t facing = r.U8(who);
    if (facing > 1) r.Fail(std::string(who) + ": facing is " + std::to_string(facing) + ", not 0 or 1");
    s.facingRight = facing == 1;
    return s;
}

// FNV-1a over the bytes of the values, folded to one byte.
class ByteHash {
public:
    void Add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h_ ^= (v >> (8 * i)) & 0xff;
            h_ *= 16777619u;
        }
    }
    void Add(float v) { Add(std::bit_cast<uint32_t>(v)); }
    // XORs the four bytes together: 0x01020304 folds to 0x04. With only 256 results, different
    // values can share a byte, so equal hashes do not prove equal states.
    uint8_t Fold() const { return uint8_t(h_ ^ (h_ >> 8) ^ (h_ >> 16) ^ (h_ >> 24)); }

private:
    uint32_t h_ = 2166136261u;
};

// The index is the byte's position in ReplayFrameState::Hash, lowest first. Reordering one without
// the other would make the reports name the wrong part.
const char* kParts[4] = {"HP", "KI", "state", "position or facing"};
const char* kWho[2] = {"player", "opponent"};

}  // namespace

ReplayInput ReplayInput::Of(const PlayerControl& player) {
    // Read from the controls the fighter reads, as its snapshot maps them (InputManager), rather
    // than from the snapshot itself: the controls hold every frame's press edges even on a frame
    // the fighter did not read them.
    const bx::Input* source = player.inputCtr.source();
    // A fighter without its own input source reads the shared one.
    const bx::Input& in = source ? *source : bx::Input::Shared();
    using B = bx::InputButton;
    // The time scale is not read here and stays at 1, so a caller recording another speed has to
    // set it on the result.
    ReplayInput r;
    // Pressed marks only the frame a button goes down, Held every frame it stays down. BLOCK is
    // kept both ways, in two bits.
    r.buttons = uint8_t((in.Pressed(B::ATK) ? kAttack : 0) | (in.Held(B::CHARGE) ? kCharge : 0) |
                        (in.Pressed(B::BLOCK) ? kBlockPress : 0) | (in.Held(B::BLOCK) ? kBlockHold : 0) |
                        (in.Pressed(B::KI) ? kKi : 0) | (in.Pressed(B::TELEPORT) ? kTeleport : 0) |
                        (in.Pressed(B::SCREEN_TAB) ? kScreenTab : 0));
    r.horizontal = in.Axis(bx::InputAxis::Horizontal);
    r.vertical = in.Axis(bx::InputAxis::Vertical);
    return r;
}

ReplayFighterState ReplayFighterState::Of(const BaseCharacter* fighter) {
    ReplayFighterState s;
    // A missing fighter gives the defaults: no HP or KI, NullStateID, the origin, facing right.
    // Frames with a fighter gone can therefore still be hashed and compared.
    if (!fighter) return s;
    const bx::Vec3 at = fighter->gameObject().position();
    s.hp = fighter->HP();
    s.ki = fighter->KI();
    s.state = fighter->stateID();
    s.x = at.x;
    s.y = at.y;
    s.facingRight = fighter->isFacingRight;
    return s;
}

ReplayFrameState ReplayFrameState::Of(const BaseCharacter* player, const BaseCharacter* opponent) {
    return {{ReplayFighterState::Of(player), ReplayFighterState::Of(opponent)}};
}

uint32_t ReplayFrameState::Hash() const {
    // Each part has its own hash, fed by the player and then the opponent. A change in HP alone
    // alters only the lowest byte, but that byte does not tell whose HP it was.
    ByteHash hp, ki, state, place;
    for (const ReplayFighterState& f : fighters) {
        // The casts choose the integer Add; an int32_t or bool would be ambiguous between the two
        // overloads. Floats are hashed by their bits, so 0 and negative zero count as different.
        hp.Add(uint32_t(f.hp));
        ki.Add(f.ki);
        state.Add(uint32_t(f.state));
        place.Add(f.x);
        place.Add(f.y);
        place.Add(uint32_t(f.facingRight));
    }
    return uint32_t(hp.Fold()) | uint32_t(ki.Fold()) << 8 | uint32_t(state.Fold()) << 16 |
           uint32_t(place.Fold()) << 24;
}

std::string DescribeHashDifference(uint32_t recorded, uint32_t played) {
    std::string parts;
    for (int i = 0; i < 4; ++i) {
        // Compares one byte at a time: 0x11223344 against 0x11993344 differs only in byte 2, which
        // gives "state".
        if (((recorded >> (8 * i)) & 0xff) == ((played >> (8 * i)) & 0xff)) continue;
        if (!parts.empty()) parts += ", ";
        parts += kParts[i];
    }
    return parts;
}

std::string DescribeFrameState(const ReplayFrameState& state) {
    std::string text;
    char line[160];
    for (size_t i = 0; i < 2; ++i) {
        const ReplayFighterState& f = state.fighters[i];
        // The temporary std::string gives %s a terminated text and lives until the call has
        // finished. snprintf cuts a line that is too long for the buffer instead of overrunning
        // it.
        std::snprintf(line, sizeof line, "%s%s hp %d ki %.2f %s (%.2f, %.2f) %s", i ? " | " : "", kWho[i],
                      f.hp, double(f.ki), std::string(ToString(f.state)).c_str(), double(f.x), double(f.y),
                      f.facingRight ? "right" : "left");
        text += line;
    }
    return text;
}

std::string DescribeStateDifference(const ReplayFrameState& recorded, const ReplayFrameState& played) {
    std::string text;
    char line[160];
    // Puts the separator before every entry but the first, so equal states give an empty text.
    const auto add = [&](const char* what) {
        if (!text.empty()) text += ", ";
        text += what;
    };
    for (size_t i = 0; i < 2; ++i) {
        const ReplayFighterState &a = recorded.fighters[i], &b = played.fighters[i];
        if (a.hp != b.hp) {
            std::snprintf(line, sizeof line, "%s HP %d, played %d", kWho[i], a.hp, b.hp);
            add(line);
        }
        // Values are compared exactly but printed to three decimals, so KI 20.0001 against 20.0002
        // is reported with both sides shown as 20.000. Negative zero equals 0 here, although the
        // frame hash tells them apart.
        if (a.ki != b.ki) {
            std::snprintf(line, sizeof line, "%s KI %.3f, played %.3f", kWho[i], double(a.ki), double(b.ki));
            add(line);
        }
        if (a.state != b.state) {
            std::snprintf(line, sizeof line, "%s state %s, played %s", kWho[i],
                          std::string(ToString(a.state)).c_str(), std::string(ToString(b.state)).c_str());
            add(line);
        }
        if (a.x != b.x || a.y != b.y) {
            std::snprintf(line, sizeof line, "%s position (%.3f, %.3f), played (%.3f, %.3f)", kWho[i],
                          double(a.x), double(a.y), double(b.x), double(b.y));
            add(line);
        }
        if (a.facingRight != b.facingRight) {
            std::snprintf(line, sizeof line, "%s facing %s, played %s", kWho[i],
                          a.facingRight ? "right" : "left", b.facingRight ? "right" : "left");
            add(line);
        }
    }
    return text;
}

namespace {
void WriteRuns(Writer& w, const std::vector<ReplayRun>& list) {
    w.U32(uint32_t(list.size()));
    for (const ReplayRun& run : list) {
        w.U32(run.frames);
        w.U8(run.input.buttons);
        const uint8_t h = CodeOf(run.input.horizontal), v = CodeOf(run.input.vertical);
        const float scale = run.input.timeScale;
        const uint8_t t = scale == 1                           ? kScaleOne
                          : scale == 0 && !std::signbit(scale) ? kScaleZero
                                                               : kScaleFloat;
        w.U8(uint8_t(h | v << 2 | t << 4));
        // The floats follow in the fixed order horizontal, vertical, time scale. ReadRuns tells
        // them apart only by the codes and this order.
        if (h == kAxisFloat) w.F32(run.input.horizontal);
        if (v == kAxisFloat) w.F32(run.input.vertical);
        if (t == kScaleFloat) w.F32(scale);
    }
}

// The runs of one player's controls: each at least a frame, known buttons and codes, together exactly
// frames long. who names them in errors ("", "second player's ").
void ReadRuns(Reader& r, uint32_t runs, uint32_t frames, const std::string& who,
              std::vector<ReplayRun>& out) {
    // Parse has already held the run count against the frame count and the bytes left, so a
    // damaged number cannot ask for a huge allocation here.
    out.reserve(runs);
    // 64 bits wide, so that adding 32-bit run lengths cannot wrap round to a sum that looks right.
    uint64_t total = 0;
    for (uint32_t i = 0; i < runs && !r.failed(); ++i) {
        ReplayRun run;
        run.frames = r.U32("run length");
        run.input.buttons = r.U8("run buttons");
        const uint8_t codes = r.U8("run axes");
        // After a short read the values are only zeros, so they are not judged.
        if (r.failed()) break;
        if (run.frames == 0) r.Fail(who + "run " + std::to_string(i) + " is 0 frames long");
        if (run.input.buttons & ~ReplayInput::kAllButtons)
            r.Fail(who + "run " + std::to_string(i) + " has unknown buttons");
        const uint8_t scaleCode = (codes >> 4) & 3;
        // The top two bits must be clear and scale code 2 has no meaning. Accepting either would
        // let unknown data pass as a normal run.
        if ((codes >> 6) || scaleCode == 2) r.Fail(who + "run " + std::to_string(i) + " has unknown codes");
        float* axes[2] = {&run.input.horizontal, &run.input.vertical};
        for (int a = 0; a < 2; ++a) {
            const uint8_t code = (codes >> (2 * a)) & 3;
            *axes[a] = code == kAxisPlus ? 1.0f : code == kAxisMinus ? -1.0f : 0.0f;
            if (code == kAxisFloat) {
                const float v = r.F32("run axis");
                // Written as a negated range test so that NaN, which fails every comparison, is
                // refused too. The time scale below is tested the same way.
                if (!(v >= -1 && v <= 1))
                    r.Fail(who + "run " + std::to_string(i) + " has an axis outside -1..1");
                *axes[a] = v;
            }
        }
        run.input.timeScale = scaleCode == kScaleZero ? 0.0f : 1.0f;
        if (scaleCode == kScaleFloat) {
            const float v = r.F32("run time scale");
            if (!(v >= 0 && v <= ReplayInput::kMaxTimeScale))
                r.Fail(who + "run " + std::to_string(i) + " has a time scale outside 0.." +
                       std::to_string(int(ReplayInput::kMaxTimeScale)));
            run.input.timeScale = v;
        }
        total += run.frames;
        // Stops at the first run that goes past the frame count; the check after the loop catches
        // totals that fall short. Runs of 60 and 30 for 100 frames are refused as lasting 90.
        if (total > frames)
            r.Fail("the " + who + "runs last longer than the frame count " + std::to_string(frames));
        out.push_back(run);
    }
    if (!r.failed() && total != frames)
        r.Fail("the " + who + "runs last " + std::to_string(total) + " frames, not the frame count " +
               std::to_string(frames));
}
}  // namespace

// Undoes the run packing into one entry per frame. Any side other than 0 selects the second
// player's runs. An empty result can mean bad runs or a replay with no frames.
std::vector<ReplayInput> ReplayFile::ExpandInputs(int side) const {
    std::vector<ReplayInput> inputs;
    inputs.reserve(hashes.size());
    for (const ReplayRun& run : side == 0 ? runs : secondRuns) {
        // Comparing with the room left keeps the subtraction from going below zero and bounds the
        // memory used: with 10 hashes and 8 inputs filled, a run of 3 exceeds the 2 left.
        if (run.frames > hashes.size() - inputs.size()) return {};
        inputs.insert(inputs.end(), run.frames, run.input);
    }
    if (inputs.size() != hashes.size()) return {};
    return inputs;
}

std::string ReplayFile::Serialize() const {
    Writer w;
    // Only a size estimate: a run takes at most 6 + 3 * 4 = 18 bytes, and a text at most its
    // length byte and kMaxText characters. The string still grows if more is needed.
    w.bytes.reserve(kMinFileBytes + runs.size() * 18 + hashes.size() * 4 + (3 + kMaxBeaten) * (kMaxText + 1));
    // The order of the writes from here on is the format itself. Parse must mirror any change, and
    // files in the old layout need a different kVersion to be told apart.
    w.bytes.append(kMagic.data(), kMagic.size());
    w.U16(kVersion);
    w.Text(buildId);
    w.U64(seed);
    w.U8(uint8_t(arena));
    w.U8(uint8_t(partner));
    w.U8(mode);
    w.U8(difficulty);
    w.U16(stage);
    w.Text(playerKey);
    w.U8(playerLevel);
    w.Text(opponentKey);
    w.U8(opponentLevel);
    for (uint32_t v : random) w.U32(v);
    w.U8(savedDifficulty);
    w.U8(flags);
    w.I32(carriedHP);
    w.I32(aiRecord);
    w.I32(enemyAILv);
    // Only the first kMaxBeaten keys are stored, since Parse refuses a larger count.
    const size_t beatenCount = std::min(beaten.size(), kMaxBeaten);
    w.U8(uint8_t(beatenCount));
    for (size_t i = 0; i < beatenCount; ++i) w.Text(beaten[i]);
    // The frame count comes from the hashes, not from the runs. Runs that do not add up to it are
    // still written, but Parse refuses the result.
    w.U32(uint32_t(hashes.size()));
    WriteRuns(w, runs);
    // Two players: the second player's controls follow the first's.
    if (partner == ReplayPartner::SecondPlayer) WriteRuns(w, secondRuns);
    for (uint32_t hash : hashes) w.U32(hash);
    for (const ReplayFighterState& f : end.fighters) WriteState(w, f);
    // Covers every byte written so far, so nothing but the digest itself may be appended after
    // this.
    const bx::Sha256::Digest digest = bx::Sha256::Of(w.bytes);
    w.bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    // A member of a local object is not moved on return by itself; without the move the whole
    // buffer would be copied.
    return std::move(w.bytes);
}

bool ReplayFile::Parse(std::string_view bytes, ReplayFile& into, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (bytes.size() < kMinFileBytes) {
        error = "the file is cut short (" + std::to_string(bytes.size()) + " bytes, a replay has at least " +
                std::to_string(kMinFileBytes) + ")";
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = "the file is too large for a replay (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The checksum first: a damaged file is refused before any of it is read.
    const std::string_view body = bytes.substr(0, bytes.size() - kDigestBytes);
    const bx::Sha256::Digest digest = bx::Sha256::Of(body);
    if (std::memcmp(digest.data(), bytes.data() + body.size(), kDigestBytes) != 0) {
        // The checksum has already failed; the magic only decides whether to report a damaged
        // replay or some other kind of file.
        error = std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0
                    ? "the replay is damaged (its checksum does not match its contents)"
                    : "not a replay file (no replay header, checksum does not match)";
        return false;
    }

    Reader r(body);
    char magic[4];
    // Still needed after the checksum, because any data followed by its own SHA-256 gets this far.
    for (char& c : magic) c = char(r.U8("magic"));
    if (std::memcmp(magic, kMagic.data(), kMagic.size()) != 0) {
        error = "not a replay file (magic)";
        return false;
    }
    const uint16_t version = r.U16("version");
    // Checked before the other fields, whose layout depends on it.
    if (version != kVersion) {
        error = "replay format version " + std::to_string(version) + " is not supported (this build reads " +
                std::to_string(kVersion) + ")";
        return false;
    }
    ReplayFile f;
    f.buildId = r.Text("build id");
    f.seed = r.U64("seed");
    // Arena and partner stay plain bytes until their range has been checked below.
    const uint8_t arena = r.U8("arena");
    const uint8_t partner = r.U8("partner");
    f.mode = r.U8("mode");
    f.difficulty = r.U8("difficulty");
    f.stage = r.U16("stage");
    f.playerKey = r.Text("player fighter");
    f.playerLevel = r.U8("player level");
    f.opponentKey = r.Text("opponent fighter");
    f.opponentLevel = r.U8("opponent level");
    for (uint32_t& v : f.random) v = r.U32("random state");
    f.savedDifficulty = r.U8("saved difficulty");
    f.flags = r.U8("flags");
    f.carriedHP = r.I32("carried HP");
    f.aiRecord = r.I32("AI record");
    f.enemyAILv = r.I32("asked AI record");
    const uint8_t beaten = r.U8("beaten count");
    // Refused before the loop, so that at most kMaxBeaten keys are read.
    if (!r.failed() && beaten > kMaxBeaten)
        r.Fail("beaten count " + std::to_string(beaten) + " is more than " + std::to_string(kMaxBeaten));
    for (uint8_t i = 0; i < beaten && !r.failed(); ++i) f.beaten.push_back(r.Text("beaten opponent"));
    const uint32_t frames = r.U32("frame count");
    const uint32_t runs = r.U32("run count");
    // Skipped after a failed read, when the fields hold zeros that say nothing about the file.
    if (!r.failed()) {
        if (arena > uint8_t(ReplayArena::TrainingGround))
            r.Fail("arena " + std::to_string(arena) + " is unknown");
        if (partner > uint8_t(ReplayPartner::SecondPlayer))
            r.Fail("partner " + std::to_string(partner) + " is unknown");
        if (f.mode > 5) r.Fail("mode " + std::to_string(f.mode) + " is unknown");
        if (f.difficulty > 3) r.Fail("difficulty " + std::to_string(f.difficulty) + " is unknown");
        if (f.savedDifficulty > 3)
            r.Fail("saved difficulty " + std::to_string(f.savedDifficulty) + " is unknown");
        if (f.flags & ~kAllFlags) r.Fail("flags " + std::to_string(f.flags) + " are unknown");
        if (f.playerKey.empty() || f.opponentKey.empty()) r.Fail("a fighter key is empty");
        if (f.playerLevel < 1 || f.opponentLevel < 1) r.Fail("a power level is 0");
        // The order matters: the frame limit bounds the run count, and only then is the space
        // worked out, in 64 bits. 600 frames in 10 runs need 60 + 2400 + 38 = 2498 bytes still
        // unread.
        if (frames > kMaxFrames)
            r.Fail("frame count " + std::to_string(frames) + " is more than " + std::to_string(kMaxFrames));
        else if (runs > frames)
            r.Fail("run count " + std::to_string(runs) + " is more than the frame count " +
                   std::to_string(frames));
        // Each run takes at least 6 bytes and each frame 4: check before sizing anything.
        else if (uint64_t(runs) * 6 + uint64_t(frames) * 4 + 2 * kFighterStateBytes > r.left())
            r.Fail("frame count " + std::to_string(frames) + " and run count " + std::to_string(runs) +
                   " need more bytes than the file has");
    }
    // Both enums have uint8_t beneath them, so the cast is defined even for a refused value, and f
    // is then dropped.
    f.arena = ReplayArena(arena);
    f.partner = ReplayPartner(partner);
    if (!r.failed()) ReadRuns(r, runs, frames, "", f.runs);
    if (!r.failed() && f.partner == ReplayPartner::SecondPlayer) {
        const uint32_t second = r.U32("second player's run count");
        // This count stands after the first player's runs, so the earlier space check could not
        // include it. It gets its own before ReadRuns reserves memory.
        if (!r.failed() && (second > frames || uint64_t(second) * 6 + uint64_t(frames) * 4 > r.left()))
            r.Fail("the second player's run count " + std::to_string(second) + " does not fit the file");
        if (!r.failed()) ReadRuns(r, second, frames, "second player's ", f.secondRuns);
    }
    // With the runs consumed, exactly the hashes and two end states may remain. This refuses extra
    // bytes at the end and means the reads below cannot run short.
    if (!r.failed() && uint64_t(frames) * 4 + 2 * kFighterStateBytes != r.left())
        r.Fail("the frame hashes and end state do not fill the rest of the file");
    if (!r.failed()) {
        f.hashes.resize(frames);
        for (uint32_t& h : f.hashes) h = r.U32("frame hash");
        f.end.fighters[0] = ReadState(r, "player end state");
        f.end.fighters[1] = ReadState(r, "opponent end state");
    }
    // Gathers every failure since the version check, including a bad facing byte in the end state
    // just read.
    if (r.failed()) {
        error = r.error();
        return false;
    }
    // The caller's replay is replaced only here, after all checks have passed.
    into = std::move(f);
    return true;
}

bool ReplayFile::Load(const std::string& path, ReplayFile& into, std::string& error) {
    // Binary mode matters where text mode translates line ends, as on Windows: changed bytes would
    // break the checksum.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the replay could not be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when it fails. The size is tested before the buffer is allocated, so an
    // oversized file is never loaded.
    if (size < 0 || uint64_t(size) > kMaxFileBytes) {
        error = path + ": " +
                (size < 0 ? std::string("the replay could not be read")
                          : "the file is too large for a replay (" + std::to_string(size) + " bytes)");
        return false;
    }
    in.seekg(0);
    std::string bytes(size_t(size), '\0');
    // An empty file skips the read and goes to Parse, which has its own message for it.
    if (size > 0 && !in.read(bytes.data(), size)) {
        error = path + ": the replay could not be read";
        return false;
    }
    if (!Parse(bytes, into, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
