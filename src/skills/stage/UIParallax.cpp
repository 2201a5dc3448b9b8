/*
 * Looks up the Image once in Awake and writes its texture offset on every update. With no Image
 * the error is logged that one time and the updates do nothing.
 */
#include "skills/stage/UIParallax.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Image.h"
#include "skills/stage/StageScroll.h"

void UIParallax::ReadFields(bx::FieldReader& fields) {
    fields.Read("speed", speed);
    fields.Read("offset", offset);
}

void UIParallax::Awake() {
    image = GetComponent<bx::Image>();
    if (!image) bx::log::Get("stage").error("{}: UIParallax has no Image to scroll", gameObject().name());
}

void UIParallax::Update() {
    if (image) image->textureOffset = {ScrollShare(world().time().time, speed), offset.y};
}
