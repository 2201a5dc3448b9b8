/*
 * Plays a list of timed button and axis entries as one more input source. Load parses JSON into
 * entries through Add, which keeps them sorted by frame. Poll is the clock: it applies the entries
 * that are due, merges the resulting state into the caller's frame and advances by one. held_ and
 * axes_ carry state from one Poll to the next, while a tap lasts for a single Poll.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& inputLog() {
    static spdlog::logger& log = log::Get("input");
    return log;
}
}  // namespace

void ScriptedInput::Add(const Entry& entry) {
    // upper_bound lands after entries of the same frame, so those play in the order added: with
    // frames 0, 10, 10, 30, a new 10 goes in at index 3.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.frame,
                               [](uint32_t f, const Entry& e) { return f < e.frame; });
    const size_t index = static_cast<size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    if (index < next_) ++next_;  // an entry for a frame already played stays played
}

void ScriptedInput::Clear() {
    entries_.clear();
    Restart();
}

void ScriptedInput::Restart() {
    next_ = 0;
    frame_ = 0;
    held_.fill(false);
    axes_.fill(0);
}

// An asset that cannot be read leaves the previous script in place, since the clearing happens in
// the other overload.
bool ScriptedInput::Load(std::string_view assetPath) {
    const Json* doc = Resources::LoadJson(assetPath);
    if (!doc) return false;  // Resources logged why
    return Load(*doc, std::string(assetPath) + ".json");
}

// Accepts a bare list or an object with "entries". The old script is cleared first, so a false
// return leaves no entries; loop keeps its earlier value when the document doesn't set it.
bool ScriptedInput::Load(const Json& document, std::string_view file) {
    Clear();
    const Json* list = &document;
    if (document.is_object()) {
        if (auto it = document.find("loop"); it != document.end()) {
            if (it->is_boolean()) {
                loop = it->get<bool>();
            } else {
                inputLog().error("{}: loop: expected true or false", file);
            }
        }
        auto it = document.find("entries");
        if (it == document.end()) {
            inputLog().error("{}: entries: missing", file);
            return false;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        inputLog().error("{}: entries: expected a list", file);
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            inputLog().error("{}: {}: expected an object", file, where);
            continue;
        }
        auto frameIt = e.find("frame");
        if (frameIt == e.end() || !frameIt->is_number_integer() || frameIt->get<int64_t>() < 0 ||
            frameIt->get<int64_t>() > UINT32_MAX) {
            inputLog().error("{}: {}.frame: expected a frame number of 0 or more; entry skipped", file,
                             where);
            continue;
        }
        const auto frame = static_cast<uint32_t>(frameIt->get<int64_t>());
        // Within one entry the order is press, release, tap, axes, whatever the JSON order.
        // Pressing and releasing a button in the same frame thus leaves it up by the time Poll
        // copies held_; a tap is what shows within one frame.
        for (auto [key, op] : {std::pair{"press", Op::Press}, {"release", Op::Release}, {"tap", Op::Tap}}) {
            auto it = e.find(key);
            if (it == e.end()) continue;
            if (!it->is_array()) {
                inputLog().error("{}: {}.{}: expected a list of button names", file, where, key);
                continue;
            }
            for (size_t k = 0; k < it->size(); ++k) {
                const Json& name = (*it)[k];
                auto button = name.is_string() ? FindInputButton(name.get<std::string>()) : std::nullopt;
                if (!button) {
                    inputLog().error(
                        "{}: {}.{}[{}]: '{}' is not a button (ATK, KI, TELEPORT, BLOCK, CHARGE, SCREEN_TAB)",
                        file, where, key, k, name.dump());
                    continue;
                }
                Add({frame, op, *button});
            }
        }
        if (auto it = e.find("axes"); it != e.end()) {
            if (!it->is_object()) {
                inputLog().error("{}: {}.axes: expected {{\"Horizontal\": x, \"Vertical\": y}}", file, where);
            } else {
                for (auto a = it->begin(); a != it->end(); ++a) {
                    auto axis = FindInputAxis(a.key());
                    if (!axis) {
                        inputLog().error("{}: {}.axes.{}: not an axis (Horizontal, Vertical)", file, where,
                                         a.key());
                        continue;
                    }
                    if (!a->is_number() || !std::isfinite(a->get<double>())) {
                        inputLog().error("{}: {}.axes.{}: expected a number in -1..1", file, where, a.key());
                        continue;
                    }
                    // ATK only fills the button field, which SetAxis ignores. An out-of-range
                    // value is clamped rather than rejected, so 1.5 plays as 1.
                    Add({frame, Op::SetAxis, InputButton::ATK, *axis, Clamp(a->get<float>(), -1.0f, 1.0f)});
                }
            }
        }
    }
    return true;
}

void ScriptedInput::Poll(InputFrame& out) {
    // Wraps one Poll after the last entry's frame: with a last entry at 30, frames 0 to 30 play
    // and the next Poll starts again at 0. Only the position resets; held_ and axes_ carry over
    // into the new pass.
    if (loop && !entries_.empty() && next_ >= entries_.size() && frame_ > entries_.back().frame) {
        next_ = 0;
        frame_ = 0;
    }
    while (next_ < entries_.size() && entries_[next_].frame <= frame_) {
        const Entry& e = entries_[next_++];
        const size_t b = static_cast<size_t>(e.button);
        switch (e.op) {
            case Op::Press:
                held_[b] = true;
                break;
            case Op::Release:
                held_[b] = false;
                break;
            case Op::Tap:
                out.tapped[b] = true;
                break;
            case Op::SetAxis:
                axes_[static_cast<size_t>(e.axis)] = e.value;
                break;
        }
    }
    // Merged rather than assigned, so what the frame already holds survives: held is an OR and
    // axes add up.
    for (size_t b = 0; b < kInputButtonCount; ++b) out.held[b] = out.held[b] || held_[b];
    for (size_t a = 0; a < kInputAxisCount; ++a) out.axes[a] += axes_[a];
    ++frame_;
}

}  // namespace bx
