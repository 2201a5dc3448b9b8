#pragma once
// An endless strip of equal pieces (hills, clouds, a skyline) scrolling sideways: the lead piece
// moves by speed x frame time and the others line up behind it, sprWidth apart; once the lead
// piece passes endPoint the next one leads, so the pieces go round as a ring. The pieces are
// child objects named in sprList; x is their local x.
//
//   {"type": "ParallaxSpr", "direction": "LEFT", "speed": 12, "sprWidth": 640, "endPoint": -960,
//    "sprList": ["HILLS_0", "HILLS_1", "HILLS_2"]}
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "skills/stage/Direction.h"

class ParallaxSpr : public bx::Component {
public:
    Direction direction = Direction::NONE;
    int startIndex = 0;                    // the lead piece
    float endPoint = 0;                    // local x past which the lead piece hands over to the next
    float speed = 0;                       // world units per second
    float sprWidth = 0;                    // world units between neighbouring pieces
    std::vector<bx::GameObject*> sprList;  // the ring of pieces

    // One frame's scroll over dt seconds. Without pieces it does nothing.
    void Step(float dt);

    // Fields: direction (LEFT|RIGHT|...), startIndex, endPoint, speed, sprWidth, sprList (the
    // pieces' child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<std::string> paths_;
    std::string file_;
};
