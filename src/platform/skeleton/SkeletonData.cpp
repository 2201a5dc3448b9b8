/*
 * Turns a JSON skeleton document into a SkeletonData and answers lookups on it. Load goes through
 * a cache by path and hands new documents to FromJson, where SkeletonParser fills the object
 * section by section. Names become indices while parsing, so each section depends on the ones
 * before it: slots refer to bones, skins to slots, and animations to both. A fault inside a
 * section is logged and costs only the part concerned, while a document without a bone array is
 * refused. FindKey is the time lookup for the key lists built here.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <map>

#include "platform/log/Log.h"
#include "platform/render/Textures.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
spdlog::logger& dataLog() {
    static spdlog::logger& log = log::Get("data");
    return log;
}

// Skeletons by asset path. The transparent comparison lets Load search with a string_view without
// building a string first.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    // A static initialiser runs once, so the clearing function is registered on the first use of
    // the cache and not on each call.
    static bool followsRoot = (Resources::OnRootChange(&SkeletonData::ClearCache), true);
    (void)followsRoot;
    return cache;
}
}  // namespace

// Reads one document into a SkeletonData, logging every fault with its field path.
class SkeletonParser {
public:
    // Keeps a reference to out, which must outlive the parser, but copies the file name because it
    // comes in as a view.
    SkeletonParser(SkeletonData& out, std::string_view file) : d_(out), file_(file) {}

    // Gives false only when there is nothing to build on: no object, or no bones array with
    // something in it. Other faults are logged and true is returned with what could be read.
    bool Parse(const Json& doc) {
        d_.file_ = file_;
        if (!doc.is_object()) {
            Error("", "the document is not an object");
            return false;
        }
        const Json* bones = Member(doc, "bones");
        if (!bones || !bones->is_array() || bones->empty()) {
            Error("bones", "missing or empty; a skeleton needs at least one bone");
            return false;
        }
        // The order is fixed by the lookups: slots search the bones, each skin is sized by the
        // finished slot list, the setup check needs the default skin, and timelines search bones
        // and slots.
        ParseBones(*bones);
        if (const Json* slots = Member(doc, "slots")) ParseSlots(*slots);
        ParseSkins(Member(doc, "skins"));
        ResolveSlotSetup();
        if (const Json* anims = Member(doc, "animations")) ParseAnimations(*anims);
        // The largest polygon sets how much scratch space an animator or afterimage reserves, so
        // drawing need not grow it.
        for (auto& a : d_.attachments_)
            d_.maxPolygonPoints_ = std::max(d_.maxPolygonPoints_, a.points.size());
        return true;
    }

private:
    // Null for an absent key and also when obj is not an object, so callers can ask without
    // checking first. The pointer leads into the document and is valid as long as that is.
    static const Json* Member(const Json& obj, std::string_view key) {
        if (!obj.is_object()) return nullptr;
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    void Error(std::string_view where, std::string_view message) const {
        if (where.empty()) {
            dataLog().error("{}: {}", file_, message);
        } else {
            dataLog().error("{}: {}: {}", file_, where, message);
        }
    }

    // A number field; absent keeps out, wrong type is logged and keeps out.
    void Number(const Json& obj, std::string_view key, float& out, const std::string& where) const {
        const Json* v = Member(obj, key);
        if (!v) return;
        // Whole numbers pass as well and are converted, so 1 and 1.0 read the same.
        if (!v->is_number()) {
            Error(where + "." + std::string(key), "not a number");
            return;
        }
        out = v->get<float>();
    }

    void ColorField(const Json& obj, std::string_view key, Color& out, const std::string& where) const {
        const Json* v = Member(obj, key);
        if (!v) return;
        if (!ParseColor(*v, out))
            Error(where + "." + std::string(key), "not a colour (\"#RRGGBB(AA)\" or [r, g, b(, a)])");
    }

    // A string field; false when absent or mistyped (mistyped is logged).
    bool String(const Json& obj, std::string_view key, std::string& out, const std::string& where,
                bool required) const {
        const Json* v = Member(obj, key);
        if (!v) {
            // required decides only whether an absent field is logged; the result is false either
            // way.
            if (required) Error(where + "." + std::string(key), "missing");
            return false;
        }
        if (!v->is_string()) {
            Error(where + "." + std::string(key), "not a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    // Gives each attachment name one index, shared by slot setups, skins and timelines, so they
    // can be matched by comparing integers. The first new name gets 0, the next 1, and a repeated
    // name gets its old index. Names are only appended, so indices handed out earlier stay valid.
    int InternAttachmentName(const std::string& name) {
        int i = d_.FindAttachmentName(name);
        if (i >= 0) return i;
        d_.attachmentNames_.push_back(name);
        return static_cast<int>(d_.attachmentNames_.size()) - 1;
    }

    // The same scheme for event names, in a table of their own; an event index means nothing in
    // the attachment table.
    int InternEventName(const std::string& name) {
        auto it = std::find(d_.eventNames_.begin(), d_.eventNames_.end(), name);
        if (it != d_.eventNames_.end()) return static_cast<int>(it - d_.eventNames_.begin());
        d_.eventNames_.push_back(name);
        return static_cast<int>(d_.eventNames_.size()) - 1;
    }

    // Bones are stored in file order, and a parent is searched only among those already stored. So
    // a parent's index is lower than its child's, and a forward walk over the list meets parents
    // first.
    void ParseBones(const Json& bones) {
        for (size_t i = 0; i < bones.size(); ++i) {
            const Json& b = bones[i];
            std::string where = "bones[" + std::to_string(i) + "]";
            if (!b.is_object()) {
                Error(where, "not an object; bone left out");
                continue;
            }
            BoneData bone;
            if (!String(b, "name", bone.name, where, true)) {
                Error(where, "bone without a name left out");
                continue;
            }
            // Names must be unique because slots and timelines refer to bones by name; the first
            // bone keeps the name.
            if (d_.FindBone(bone.name) >= 0) {
                Error(where + ".name", "duplicate bone '" + bone.name + "'; left out");
                continue;
            }
            std::string parent;
            if (String(b, "parent", parent, where, false)) {
                // The bone itself is not in the list yet, so one that names itself as parent is
                // unknown here and becomes a root, which rules out cycles.
                bone.parent = d_.FindBone(parent);
                if (bone.parent < 0) {
                    Error(where + ".parent",
                          "unknown bone '" + parent + "' (parents come first); made a root");
                }
            }
            Number(b, "length", bone.length, where);
            Number(b, "rotation", bone.rotation, where);
            Number(b, "x", bone.position.x, where);
            Number(b, "y", bone.position.y, where);
            Number(b, "scaleX", bone.scale.x, where);
            Number(b, "scaleY", bone.scale.y, where);
            // Bones left out close the gap: if bones[1] is faulty, bones[2] is stored at index 1.
            // Stored indices must therefore come from FindBone, not from the position in the file.
            d_.bones_.push_back(std::move(bone));
        }
    }

    // Each stored slot has a valid bone index; ParseAttachment uses it without a check.
    void ParseSlots(const Json& slots) {
        if (!slots.is_array()) {
            Error("slots", "not an array");
            return;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            const Json& s = slots[i];
            std::string where = "slots[" + std::to_string(i) + "]";
            SlotData slot;
            if (!s.is_object() || !String(s, "name", slot.name, where, true)) {
                Error(where, "slot without a name left out");
                continue;
            }
            if (d_.FindSlot(slot.name) >= 0) {
                Error(where + ".name", "duplicate slot '" + slot.name + "'; left out");
                continue;
            }
            std::string bone;
            if (!String(s, "bone", bone, where, true)) continue;
            slot.bone = d_.FindBone(bone);
            if (slot.bone < 0) {
                Error(where + ".bone", "unknown bone '" + bone + "'; slot left out");
                continue;
            }
            std::string attachment;
            const Json* a = Member(s, "attachment");
            // An explicit null means the slot starts without an attachment. It is tested first
            // because String would log it as a mistyped field.
            if (a && !a->is_null() && String(s, "attachment", attachment, where, false)) {
                slot.attachmentName = InternAttachmentName(attachment);
            }
            ColorField(s, "color", slot.color, where);
            d_.slots_.push_back(std::move(slot));
        }
    }

    // Each skin holds one entry list per slot, indexed by slot, so the slot list must not grow
    // after this.
    void ParseSkins(const Json* skins) {
        // "default" is always skin 0, even when the file has none.
        d_.skins_.push_back(SkinData{"default", std::vector<std::vector<SkinData::Entry>>(d_.slots_.size())});
        if (!skins) return;
        if (!skins->is_object()) {
            Error("skins", "not an object of skins");
            return;
        }
        for (auto it = skins->begin(); it != skins->end(); ++it) {
            std::string where = "skins." + it.key();
            // The file's "default" fills the skin made above wherever it stands: a file with "red"
            // and then "default" still gives default index 0 and red index 1.
            int skinIndex = 0;
            if (it.key() != "default") {
                // Added before its value is checked, so a skin with a faulty value still exists by
                // name; it has no entries, and lookups fall back to the default skin.
                d_.skins_.push_back(
                    SkinData{it.key(), std::vector<std::vector<SkinData::Entry>>(d_.slots_.size())});
                skinIndex = static_cast<int>(d_.skins_.size()) - 1;
            }
            if (!it.value().is_object()) {
                Error(where, "not an object of slots");
                continue;
            }
            for (auto s = it.value().begin(); s != it.value().end(); ++s) {
                std::string slotWhere = where + "." + s.key();
                int slot = d_.FindSlot(s.key());
                if (slot < 0) {
                    Error(slotWhere, "unknown slot '" + s.key() + "'");
                    continue;
                }
                if (!s.value().is_object()) {
                    Error(slotWhere, "not an object of attachments");
                    continue;
                }
                for (auto a = s.value().begin(); a != s.value().end(); ++a) {
                    AttachmentData attachment;
                    attachment.name = a.key();
                    // Checked before the name is interned, so an attachment left out adds neither
                    // a name nor an entry.
                    if (!ParseAttachment(a.value(), slot, slotWhere + "." + a.key(), attachment)) continue;
                    int nameIndex = InternAttachmentName(a.key());
                    auto& entries =
                        d_.skins_[static_cast<size_t>(skinIndex)].slots[static_cast<size_t>(slot)];
                    // Entries refer to attachments by index, since growing the list may move its
                    // elements.
                    d_.attachments_.push_back(std::move(attachment));
                    int index = static_cast<int>(d_.attachments_.size()) - 1;
                    auto same = std::find_if(entries.begin(), entries.end(),
                                             [&](const SkinData::Entry& e) { return e.name == nameIndex; });
                    if (same != entries.end()) {
                        // One entry per name and slot: a repeated name points to the later
                        // attachment, and the earlier one stays in the list unused by this skin.
                        same->attachment = index;
                    } else {
                        entries.push_back({nameIndex, index});
                    }
                }
            }
        }
    }

    // Fills out from one attachment object; on false the caller drops out, so it may be left half
    // filled.
    bool ParseAttachment(const Json& a, int slot, const std::string& where, AttachmentData& out) {
        if (!a.is_object()) {
            Error(where, "not an object; attachment left out");
            return false;
        }
        // Stays in force when "type" is absent or is not a string; only a string that names no
        // known kind rejects the attachment.
        std::string type = "capsule";
        String(a, "type", type, where, false);
        if (type == "capsule") {
            out.kind = AttachmentKind::Capsule;
        } else if (type == "circle") {
            out.kind = AttachmentKind::Circle;
        } else if (type == "polygon") {
            out.kind = AttachmentKind::Polygon;
        } else if (type == "image") {
            out.kind = AttachmentKind::Image;
        } else {
            Error(where + ".type", "'" + type + "' is not one of capsule, circle, polygon, image; left out");
            return false;
        }
        // These fields are read for every kind before the switch; absent ones keep the defaults of
        // AttachmentData.
        Number(a, "x", out.offset.x, where);
        Number(a, "y", out.offset.y, where);
        Number(a, "rotation", out.rotation, where);
        Number(a, "radius", out.radius, where);
        ColorField(a, "color", out.color, where);
        if (const Json* o = Member(a, "outline")) {
            if (o->is_boolean()) {
                out.outline = o->get<bool>();
            } else {
                Error(where + ".outline", "not true or false");
            }
        }
        const BoneData& bone = d_.bones_[static_cast<size_t>(d_.slots_[static_cast<size_t>(slot)].bone)];
        switch (out.kind) {
            case AttachmentKind::Capsule:
                // A capsule spans its bone unless told otherwise: on a bone of length 0.4 it gets
                // 0.4, and a "length" of 0.3 in the attachment replaces that.
                out.length = bone.length;
                Number(a, "length", out.length, where);
                break;
            case AttachmentKind::Circle:
                break;
            case AttachmentKind::Polygon: {
                const Json* pts = Member(a, "points");
                bool ok = pts && pts->is_array() && pts->size() >= 3;
                if (ok) {
                    for (const Json& p : *pts) {
                        // One bad point rejects the whole polygon, because skipping it would
                        // quietly draw a different shape.
                        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                            ok = false;
                            break;
                        }
                        out.points.push_back({p[0].get<float>(), p[1].get<float>()});
                    }
                }
                if (!ok) {
                    Error(where + ".points", "needs at least 3 points [x, y]; attachment left out");
                    return false;
                }
                break;
            }
            case AttachmentKind::Image:
                // The path is the one field an image cannot do without. The texture is asked for
                // here, while parsing, so drawing need not look it up by path.
                if (!String(a, "path", out.texturePath, where, true)) return false;
                Number(a, "width", out.size.x, where);
                Number(a, "height", out.size.y, where);
                out.texture = Textures::Load(out.texturePath);
                break;
        }
        return true;
    }

    // Only reports. The slot keeps its attachment name, because a skin other than the default may
    // supply it; it must run after ParseSkins for the lookup to find anything.
    void ResolveSlotSetup() {
        for (size_t i = 0; i < d_.slots_.size(); ++i) {
            SlotData& slot = d_.slots_[i];
            if (slot.attachmentName >= 0 &&
                d_.FindAttachment(0, static_cast<int>(i), slot.attachmentName) < 0) {
                Error("slots[" + std::to_string(i) + "].attachment",
                      "'" + d_.attachmentNames_[static_cast<size_t>(slot.attachmentName)] +
                          "' is not in the default skin; the slot shows it only in skins that have it");
            }
        }
    }

    // Reads a key list: each key an object with "time" and what read() takes.
    template <class ReadKey>
    void ParseKeys(const Json& keys, const std::string& where, std::vector<float>& times,
                   std::vector<CurveType>* curves, ReadKey read) {
        // times, curves and whatever read() stores are parallel lists matched by position. So
        // read() must store exactly one value when it returns true and none when it returns false.
        if (!keys.is_array()) {
            Error(where, "not an array of keys");
            return;
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            const Json& key = keys[k];
            std::string keyWhere = where + "[" + std::to_string(k) + "]";
            if (!key.is_object()) {
                Error(keyWhere, "not an object; key left out");
                continue;
            }
            float time = 0;
            const Json* t = Member(key, "time");
            if (t && !t->is_number()) {
                Error(keyWhere + ".time", "not a number; key left out");
                continue;
            }
            // A key without a time counts as time 0, so it fits only at the start: after a key at
            // 0.2 it is out of order and left out.
            if (t) time = t->get<float>();
            // Equal times are allowed and make a jump, since FindKey picks the last of them. An
            // earlier time would break its binary search.
            if (!times.empty() && time < times.back()) {
                Error(keyWhere + ".time", "keys must be in time order; key left out");
                continue;
            }
            // Runs before the time is added, so a key refused by read() leaves no time without a
            // value.
            if (!read(key, keyWhere)) continue;
            times.push_back(time);
            if (curves) {
                // The curve of a key governs the stretch from it to the next key; an unknown name
                // costs only the curve, not the key.
                CurveType curve = CurveType::Linear;
                std::string name;
                if (String(key, "curve", name, keyWhere, false)) {
                    if (name == "stepped") {
                        curve = CurveType::Stepped;
                    } else if (name != "linear") {
                        Error(keyWhere + ".curve", "'" + name + "' is not linear or stepped; linear used");
                    }
                }
                curves->push_back(curve);
            }
        }
    }

    void ParseAnimations(const Json& anims) {
        if (!anims.is_object()) {
            Error("animations", "not an object of animations");
            return;
        }
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            std::string where = "animations." + it.key();
            if (!it.value().is_object()) {
                Error(where, "not an object; animation left out");
                continue;
            }
            AnimationData anim;
            anim.name = it.key();
            const Json& a = it.value();
            float lastKey = 0;
            if (const Json* bones = Member(a, "bones")) ParseBoneTimelines(*bones, where + ".bones", anim);
            if (const Json* slots = Member(a, "slots")) ParseSlotTimelines(*slots, where + ".slots", anim);
            if (const Json* events = Member(a, "events")) {
                // Collected as two parallel lists because ParseKeys stores the times itself, then
                // joined into event keys below. Events have no curves, as there is nothing to
                // blend between them.
                std::vector<float> times;
                std::vector<int> ids;
                ParseKeys(*events, where + ".events", times, nullptr,
                          [&](const Json& key, const std::string& kw) {
                              std::string name;
                              if (!String(key, "name", name, kw, true)) return false;
                              ids.push_back(InternEventName(name));
                              return true;
                          });
                for (size_t i = 0; i < times.size(); ++i) anim.events.push_back({times[i], ids[i]});
            }
            // The default length is the latest key of any kind: bone keys up to 0.4 and an event
            // at 0.5 give 0.5. Each list is in time order, so its last entry is enough.
            for (auto& t : anim.bones) lastKey = std::max(lastKey, t.times.empty() ? 0.0f : t.times.back());
            for (auto& t : anim.slotColors)
                lastKey = std::max(lastKey, t.times.empty() ? 0.0f : t.times.back());
            for (auto& t : anim.slotAttachments)
                lastKey = std::max(lastKey, t.times.empty() ? 0.0f : t.times.back());
            for (auto& e : anim.events) lastKey = std::max(lastKey, e.time);
            anim.duration = lastKey;
            // An explicit duration may be longer, which holds the last keys, or shorter, in which
            // case playback does not reach the keys beyond it.
            Number(a, "duration", anim.duration, where);
            if (anim.duration < 0) {
                Error(where + ".duration", "negative; the last key's time used");
                anim.duration = lastKey;
            }
            // An animation without keys is kept with duration 0 unless it states one; it can still
            // be played as a still pose.
            d_.animations_.push_back(std::move(anim));
        }
    }

    void ParseBoneTimelines(const Json& bones, const std::string& where, AnimationData& anim) {
        if (!bones.is_object()) {
            Error(where, "not an object of bones");
            return;
        }
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            std::string boneWhere = where + "." + it.key();
            int bone = d_.FindBone(it.key());
            if (bone < 0) {
                Error(boneWhere, "unknown bone '" + it.key() + "'; timelines left out");
                continue;
            }
            if (!it.value().is_object()) {
                Error(boneWhere, "not an object of timelines");
                continue;
            }
            for (auto t = it.value().begin(); t != it.value().end(); ++t) {
                BoneTimeline timeline;
                timeline.bone = bone;
                std::string tw = boneWhere + "." + t.key();
                if (t.key() == "rotate") {
                    timeline.property = BoneProperty::Rotate;
                } else if (t.key() == "translate") {
                    timeline.property = BoneProperty::Translate;
                } else if (t.key() == "scale") {
                    timeline.property = BoneProperty::Scale;
                } else {
                    Error(tw, "unknown timeline (rotate, translate or scale); left out");
                    continue;
                }
                bool rotate = timeline.property == BoneProperty::Rotate;
                // What a key leaves out means no change: 1 for scale, 0 for the others. A scale
                // key with only x 1.5 becomes (1.5, 1), not (1.5, 0), which would flatten the
                // bone.
                float base = timeline.property == BoneProperty::Scale ? 1.0f : 0.0f;
                ParseKeys(t.value(), tw, timeline.times, &timeline.curves,
                          [&](const Json& key, const std::string& kw) {
                              Vec2 v{base, base};
                              if (rotate) {
                                  // An angle travels in x with y left at 0, so all three
                                  // properties share one value list.
                                  Number(key, "angle", v.x, kw);
                              } else {
                                  Number(key, "x", v.x, kw);
                                  Number(key, "y", v.y, kw);
                              }
                              timeline.values.push_back(v);
                              return true;
                          });
                // Timelines whose keys were all refused are dropped, so the stored ones have at
                // least one key.
                if (!timeline.times.empty()) anim.bones.push_back(std::move(timeline));
            }
        }
    }

    void ParseSlotTimelines(const Json& slots, const std::string& where, AnimationData& anim) {
        if (!slots.is_object()) {
            Error(where, "not an object of slots");
            return;
        }
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            std::string slotWhere = where + "." + it.key();
            int slot = d_.FindSlot(it.key());
            if (slot < 0) {
                Error(slotWhere, "unknown slot '" + it.key() + "'; timelines left out");
                continue;
            }
            if (!it.value().is_object()) {
                Error(slotWhere, "not an object of timelines");
                continue;
            }
            for (auto t = it.value().begin(); t != it.value().end(); ++t) {
                std::string tw = slotWhere + "." + t.key();
                if (t.key() == "color") {
                    SlotColorTimeline timeline;
                    timeline.slot = slot;
                    ParseKeys(t.value(), tw, timeline.times, &timeline.curves,
                              [&](const Json& key, const std::string& kw) {
                                  Color c = Color::White();
                                  const Json* v = Member(key, "color");
                                  // Unlike bone values, a colour has no default here: a key
                                  // without a readable one is refused.
                                  if (!v || !ParseColor(*v, c)) {
                                      Error(kw + ".color", "missing or not a colour; key left out");
                                      return false;
                                  }
                                  timeline.colors.push_back(c);
                                  return true;
                              });
                    if (!timeline.times.empty()) anim.slotColors.push_back(std::move(timeline));
                } else if (t.key() == "attachment") {
                    SlotAttachmentTimeline timeline;
                    timeline.slot = slot;
                    // Attachments switch from one to the next and cannot be blended, so no curves
                    // are read.
                    ParseKeys(t.value(), tw, timeline.times, nullptr,
                              [&](const Json& key, const std::string& kw) {
                                  const Json* v = Member(key, "name");
                                  if (v && v->is_null()) {
                                      // -1 stands for showing nothing, and FindAttachment answers
                                      // -1 for it. Hiding has to be written as null; a key with no
                                      // name at all is logged and left out.
                                      timeline.names.push_back(-1);
                                      return true;
                                  }
                                  std::string name;
                                  if (!String(key, "name", name, kw, true)) return false;
                                  // The name is not checked against the skins; for one that no
                                  // skin has, FindAttachment gives -1.
                                  timeline.names.push_back(InternAttachmentName(name));
                                  return true;
                              });
                    if (!timeline.times.empty()) anim.slotAttachments.push_back(std::move(timeline));
                } else {
                    Error(tw, "unknown timeline (color or attachment); left out");
                }
            }
        }
    }

    // Filled in place; when Parse fails, FromJson discards the whole object.
    SkeletonData& d_;
    std::string file_;
};

// Builds a new object on each call without touching the cache; file is used for messages and kept
// as the data's file name.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& document, std::string_view file) {
    auto data = std::make_shared<SkeletonData>();
    SkeletonParser parser(*data, file);
    if (!parser.Parse(document)) return nullptr;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    auto& cache = Cache();
    // A stored null counts as a hit, so a skeleton that failed to load is not read and logged
    // again until the cache is cleared.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (const Json* doc = Resources::LoadJson(path)) data = FromJson(*doc, std::string(path) + ".json");
    cache.emplace(std::string(path), data);
    return data;
}

// Drops only the cache's share: figures that hold the data keep it alive, and the next Load builds
// a separate object.
void SkeletonData::ClearCache() {
    Cache().clear();
}

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSkin(std::string_view name) const {
    for (size_t i = 0; i < skins_.size(); ++i)
        if (skins_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindAnimation(std::string_view name) const {
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindAttachmentName(std::string_view name) const {
    for (size_t i = 0; i < attachmentNames_.size(); ++i)
        if (attachmentNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// Index of the attachment that a slot shows under a name in a skin, or -1. The skin's own entry
// comes first, then the default skin's, so a skin need list only what it changes: if skin 2 has no
// "hand" for the slot, the "hand" of skin 0 is used.
int SkeletonData::FindAttachment(int skin, int slot, int attachmentName) const {
    if (attachmentName < 0 || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return -1;
    auto find = [&](int s) {
        // A skin out of range finds nothing by itself, so the lookup still ends in the default
        // skin.
        if (s < 0 || static_cast<size_t>(s) >= skins_.size()) return -1;
        for (const auto& e : skins_[static_cast<size_t>(s)].slots[static_cast<size_t>(slot)])
            if (e.name == attachmentName) return e.attachment;
        return -1;
    };
    int found = find(skin);
    return found >= 0 || skin == 0 ? found : find(0);
}

KeySample FindKey(const std::vector<float>& times, const std::vector<CurveType>* curves, float t) {
    KeySample s;
    const float* keys = times.data();
    int n = static_cast<int>(times.size());
    // Nothing is blended before the first key. The empty test has to come first, as keys[0] does
    // not exist then.
    if (n == 0 || t <= keys[0]) return s;
    if (t >= keys[n - 1]) {
        // The last key holds from its time on; there is no following key to measure a span to.
        s.index = n - 1;
        return s;
    }
    // The last key at or before t (keys[0] <= t < keys[n - 1] here).
    int lo = 0, hi = n - 1;
    // Keeps keys[lo] <= t < keys[hi] while halving the range. With times 0, 0.2, 0.2, 0.5 and t
    // 0.2, lo goes to 1 and then 2, the later of the equal keys.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (keys[mid] <= t) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    s.index = lo;
    // A stepped key leaves alpha untouched, so its value holds until the next key. Without a curve
    // list the stretch is linear.
    if (curves && (*curves)[static_cast<size_t>(lo)] == CurveType::Stepped) return s;
    float span = keys[lo + 1] - keys[lo];
    s.alpha = span > 0 ? (t - keys[lo]) / span : 0;
    return s;
}

}  // namespace bx
