/*
 * Moves a ring of child pieces sideways by placing one lead piece and lining the rest up from it.
 * ReadFields keeps only the child paths; Awake turns them into objects, and Update passes the
 * frame time to Step.
 */
#include "skills/stage/ParallaxSpr.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"

void ParallaxSpr::ReadFields(bx::FieldReader& fields) {
    file_ = std::string(fields.file());
    ReadDirection(fields, "direction", direction);
    fields.Read("startIndex", startIndex);
    fields.Read("endPoint", endPoint);
    fields.Read("speed", speed);
    fields.Read("sprWidth", sprWidth);
    fields.Read("sprList", paths_);
    // Written as a negated test so that NaN is refused as well as negative widths.
    if (!(sprWidth >= 0)) {
        fields.Error("sprWidth", "must not be negative; using 0");
        sprWidth = 0;
    }
}

void ParallaxSpr::Awake() {
    const std::string& where = file_.empty() ? gameObject().name() : file_;
    for (const std::string& path : paths_) {
        bx::GameObject* piece = gameObject().FindChild(path);
        if (piece) {
            sprList.push_back(piece);
        } else {
            bx::log::Get("stage").error("{}: ParallaxSpr.sprList: no child '{}'; the strip goes without it",
                                        where, path);
        }
    }
    const int n = static_cast<int>(sprList.size());
    if (n > 0 && (startIndex < 0 || startIndex >= n)) {
        bx::log::Get("stage").error("{}: ParallaxSpr.startIndex: {} is not a piece (0 to {}); using 0", where,
                                    startIndex, n - 1);
        startIndex = 0;
    }
}

void ParallaxSpr::Step(float dt) {
    // An empty ring has no lead piece to move (and no ring to wrap round).
    const int n = static_cast<int>(sprList.size());
    if (n == 0) return;
    if (direction != Direction::LEFT && direction != Direction::RIGHT) return;
    // startIndex is public, so it is wrapped again here: with 3 pieces, -1 becomes 2.
    if (startIndex < 0 || startIndex >= n) startIndex = ((startIndex % n) + n) % n;
    const float s = dt * speed;
    const bool left = direction == Direction::LEFT;
    auto x = [&](int i) { return sprList[size_t(i)]->localPosition().x; };
    auto setX = [&](int i, float value) {
        bx::Vec3 p = sprList[size_t(i)]->localPosition();
        p.x = value;
        sprList[size_t(i)]->SetLocalPosition(p);
    };
    // The test uses the position after this step. LEFT with endPoint -960, lead at -955 and s 6:
    // -961 is past the end, so the next piece leads, moving from -315 to -321 when sprWidth is
    // 640.
    if (left ? endPoint > x(startIndex) - s : endPoint < x(startIndex) + s) startIndex = (startIndex + 1) % n;
    const float lead = x(startIndex) + (left ? -s : s);
    setX(startIndex, lead);
    // Every follower is placed from the lead, so gaps cannot drift. In that example the old lead
    // is now i = 2 and lands at -321 + 1280 = 959.
    for (int i = 1; i < n; ++i) setX((startIndex + i) % n, lead + (left ? sprWidth : -sprWidth) * float(i));
}

void ParallaxSpr::Update() {
    Step(world().time().deltaTime);
}
