/*
 * Slides an object along its local x one step per frame and restarts it once a pass has ended.
 */
#include "skills/stage/StageObjectMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"

void StageObjectMove::ReadFields(bx::FieldReader& fields) {
    ReadDirection(fields, "moveDirection", moveDirection);
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("startPosition", startPosition);
    fields.Read("endPosition", endPosition);
}

void StageObjectMove::Step(float dt) {
    bx::Vec3 p = gameObject().localPosition();
    if (moveDirection == Direction::LEFT) {
        // The end is tested before moving, so the last step may overshoot: with endPosition -10, x
        // goes from -9.9 to -10.4, and the next frame jumps to startPosition.
        p.x = p.x > endPosition ? p.x - dt * moveSpeed : startPosition;
    } else if (moveDirection == Direction::RIGHT) {
        p.x = p.x < endPosition ? p.x + dt * moveSpeed : startPosition;
    } else {
        return;
    }
    gameObject().SetLocalPosition(p);
}

void StageObjectMove::Update() {
    Step(world().time().deltaTime);
}
