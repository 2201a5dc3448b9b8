#pragma once
// Skeleton data: the bones, slots, skins and animations of one skeletal figure, loaded once from
// JSON by asset path ("Skeletons/DemoStick" is assets/Skeletons/DemoStick.json), validated and
// shared read-only by every figure that uses it.
//
// The format (units: world units, degrees counter-clockwise, seconds; colours are "#RRGGBB",
// "#RRGGBBAA" or [r, g, b(, a)] in 0..1):
//
//   {
//     "bones": [                                   // parents before children
//       { "name": "root" },
//       { "name": "hip", "parent": "root", "x": 0, "y": 1.0, "rotation": 90, "length": 0.2,
//         "scaleX": 1, "scaleY": 1 }               // all but "name" optional (0, or 1 for scale)
//     ],
//     "slots": [                                   // draw order: first is drawn first (behind)
//       { "name": "torso", "bone": "spine", "attachment": "torso", "color": "#FFFFFF" }
//     ],                                           // "attachment" optional: empty slot
//     "skins": {                                   // skin -> slot -> attachment name -> attachment
//       "default": {
//         "torso": { "torso": { "type": "capsule", "length": 0.5, "radius": 0.07 } }
//       },
//       "blue": { "torso": { "torso": { "type": "capsule", "radius": 0.07, "color": "#3060FF" } } }
//     },
//     "animations": {
//       "punch": {
//         "duration": 0.5,                         // optional: the last key's time
//         "bones": { "armR": {
//           "rotate":    [ { "time": 0, "angle": -20, "curve": "stepped" }, { "time": 0.2, "angle": 80 } ],
//           "translate": [ { "time": 0, "x": 0, "y": 0 } ],
//           "scale":     [ { "time": 0, "x": 1, "y": 1 } ] } },
//         "slots": { "fistR": {
//           "color":      [ { "time": 0, "color": "#FFFFFF" } ],
//           "attachment": [ { "time": 0.2, "name": "fistBig" }, { "time": 0.4, "name": null } ] } },
//         "events": [ { "time": 0.2, "name": "Hit" } ]
//       }
//     }
//   }
//
// Attachments, placed in their bone's space ("x", "y", "rotation" optional) with an optional
// "color" that multiplies the slot's colour and "outline": false to draw it without an outline:
//   capsule: "length" (default: the bone's length) and "radius", from (x, y) along "rotation";
//   circle:  "radius" around (x, y);
//   polygon: "points" [[x, y], ...] (at least 3; convex or star-shaped from the first point);
//   image:   "path" (a PNG asset) and "width", "height", centred on (x, y).
// A skin other than "default" replaces the default skin's attachments of the same slot and name;
// what it lacks comes from "default".
//
// Timelines: bone rotate and translate keys are added to the bone's setup values, scale keys
// multiply them; slot colour and attachment keys set the slot. Between two keys the first key's
// "curve" applies: "linear" (default) or "stepped" (hold until the next key). Before the first
// key a timeline holds the first value, after the last the last value.
//
// Faults are logged as "<file>: <field path>: <message>" and the faulty piece is left out or given
// its default; only a document without bones is rejected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/resources/Resources.h"

namespace bx {

struct BoneData {
    std::string name;
    int parent = -1;     // index of the parent bone; -1 for a root
    float length = 0;    // world units along the bone's x axis (capsules default to it)
    float rotation = 0;  // degrees relative to the parent
    Vec2 position;       // world units in the parent's space
    Vec2 scale{1, 1};
};

enum class AttachmentKind : uint8_t { Capsule, Circle, Polygon, Image };

struct AttachmentData {
    std::string name;
    AttachmentKind kind = AttachmentKind::Circle;
    Vec2 offset;                   // in the bone's space, world units
    float rotation = 0;            // degrees in the bone's space (capsule direction, image turn)
    float length = 0;              // capsule, world units
    float radius = 0.05f;          // capsule and circle, world units
    std::vector<Vec2> points;      // polygon, in the bone's space
    std::string texturePath;       // image asset
    TextureId texture = 0;         // image, loaded with the data
    Vec2 size{1, 1};               // image, world units
    Color color = Color::White();  // multiplies the slot colour
    bool outline = true;           // drawn with the figure's outline
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachmentName = -1;  // setup attachment (index into attachmentNames); -1: empty
    Color color = Color::White();
};

enum class CurveType : uint8_t {
    Linear,   // interpolate to the next key
    Stepped,  // hold this key's value until the next key
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<float> times;       // seconds, ascending
    std::vector<Vec2> values;       // rotate uses x (degrees)
    std::vector<CurveType> curves;  // of the segment starting at each key
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
    std::vector<CurveType> curves;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> names;  // attachment name index; -1 hides the slot
};

struct EventKey {
    float time = 0;  // seconds into the animation
    int event = 0;   // index into eventNames
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> slotColors;
    std::vector<SlotAttachmentTimeline> slotAttachments;
    std::vector<EventKey> events;  // ascending by time
};

struct SkinData {
    std::string name;
    struct Entry {
        int name;        // attachment name index
        int attachment;  // index into attachments
    };
    std::vector<std::vector<Entry>> slots;  // per slot
};

class SkeletonData {
public:
    // The data at an asset path, loaded on first use and cached (a failed load is cached too, so
    // it is logged once). Null when the file is missing, not JSON or has no bones.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // From a document that is not an asset (tests, tools); file names it in logs.
    static std::shared_ptr<const SkeletonData> FromJson(const Json& document, std::string_view file);
    static void ClearCache();

    const std::string& file() const { return file_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<AttachmentData>& attachments() const { return attachments_; }
    const std::vector<SkinData>& skins() const { return skins_; }  // [0] is "default"
    const std::vector<AnimationData>& animations() const { return animations_; }
    const std::vector<std::string>& attachmentNames() const { return attachmentNames_; }
    const std::vector<std::string>& eventNames() const { return eventNames_; }
    size_t maxPolygonPoints() const { return maxPolygonPoints_; }

    // Indices by name; -1 when missing.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindSkin(std::string_view name) const;
    int FindAnimation(std::string_view name) const;
    int FindAttachmentName(std::string_view name) const;
    // The attachment a slot shows for a name under a skin (falling back to "default"); -1: none.
    int FindAttachment(int skin, int slot, int attachmentName) const;

private:
    friend class SkeletonParser;

    std::string file_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AttachmentData> attachments_;
    std::vector<SkinData> skins_;
    std::vector<AnimationData> animations_;
    std::vector<std::string> attachmentNames_;
    std::vector<std::string> eventNames_;
    size_t maxPolygonPoints_ = 0;
};

// Where time t falls among keys: the value is Lerp(value[index], value[index + 1], alpha); alpha
// is 0 on a stepped segment, before the first key and after the last. times must not be empty.
struct KeySample {
    int index = 0;
    float alpha = 0;
};
KeySample FindKey(const std::vector<float>& times, const std::vector<CurveType>* curves, float t);

}  // namespace bx
