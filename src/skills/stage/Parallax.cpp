/*
 * Sets the sprite's texture offset on every update from the world's clock, wrapped into one image
 * width. Nothing accumulates between frames, so changing speed midway makes the picture jump.
 */
#include "skills/stage/Parallax.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Drawables.h"
#include "platform/templates/FieldReader.h"
#include "skills/stage/StageScroll.h"

void Parallax::ReadFields(bx::FieldReader& fields) {
    fields.Read("speed", speed);
    fields.Read("offset", offset);
}

void Parallax::Awake() {
    sprite = GetComponent<bx::Sprite>();
    if (!sprite) bx::log::Get("stage").error("{}: Parallax has no Sprite to scroll", gameObject().name());
}

void Parallax::Update() {
    if (sprite) sprite->textureOffset = {ScrollShare(world().time().time, speed), offset.y};
}
