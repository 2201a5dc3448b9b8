#pragma once
// Fading copies of a skeletal figure's pose left behind while it moves (dashes, teleports,
// super moves). Sits on the same object as a SkeletonAnimator and, while switched on, takes a
// snapshot of the pose every `interval` seconds into a fixed ring of `capacity` snapshots; each
// copy is drawn flat in `color`, fading out over `lifetime`, just behind the figure. The ring
// is sized when the figure's skeleton is set, so playing never allocates.
#include <cstdint>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/skeleton/SkeletonPose.h"

namespace bx {

class SkeletonAnimator;

class Afterimage : public Drawable {
public:
    Color color{0.45f, 0.75f, 1.0f, 0.55f};  // of a fresh copy; alpha fades to 0 over lifetime
    float interval = 0.05f;                  // seconds between snapshots
    float lifetime = 0.3f;                   // seconds a copy takes to fade out

    // The switch: on starts leaving copies (the first at once); off stops, and the copies left
    // fade out on their own.
    void SetOn(bool on);
    bool on() const { return on_; }
    // Drops every copy at once.
    void Clear();
    // Snapshots the ring can hold; takes effect with the next skeleton (or now, before any).
    void SetCapacity(int capacity);
    int capacity() const { return capacity_; }
    int liveCount() const { return count_; }

    void Draw(DrawList& list) override;
    // Fields: on, color, interval, lifetime, capacity.
    void ReadFields(FieldReader& fields) override;

protected:
    void LateUpdate() override;

private:
    struct Snapshot {
        float age = 0;  // seconds
    };
    SkeletonAnimator* Figure();
    void Prepare(const SkeletonAnimator& figure);  // sizes the ring for the figure's data
    void Take(const SkeletonAnimator& figure);

    SkeletonAnimator* figure_ = nullptr;
    uint32_t preparedSerial_ = 0;
    bool on_ = false;
    bool takeNow_ = false;
    int capacity_ = 8;
    float sinceLast_ = 0;
    size_t bones_ = 0, slots_ = 0;
    int head_ = 0;   // index of the oldest snapshot
    int count_ = 0;  // live snapshots
    std::vector<Snapshot> ring_;
    std::vector<BoneTransform> boneStore_;  // capacity x bones
    std::vector<SlotState> slotStore_;      // capacity x slots
    std::vector<Vec2> scratch_;
};

}  // namespace bx
