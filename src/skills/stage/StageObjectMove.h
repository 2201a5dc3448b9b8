#pragma once
// Carries a piece of decoration (a cloud, a bird, a drifting glow) across the stage and back to
// its start for good: moving LEFT it slides while its x is beyond endPosition, then jumps back
// to startPosition; RIGHT mirrors it. x is the object's local x (in its parent's space, so a
// piece inside a parallax layer travels with the layer). Other directions leave it still.
#include "platform/core/Component.h"
#include "skills/stage/Direction.h"

class StageObjectMove : public bx::Component {
public:
    Direction moveDirection = Direction::NONE;
    float moveSpeed = 0.5f;   // world units per second
    float startPosition = 0;  // local x it jumps back to
    float endPosition = 0;    // local x where a pass ends

    // One frame's move over dt seconds.
    void Step(float dt);

    // Fields: moveDirection (LEFT|RIGHT|...), moveSpeed, startPosition, endPosition.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;
};
