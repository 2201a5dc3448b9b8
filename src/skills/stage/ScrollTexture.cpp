/*
 * Derives the sprite's horizontal texture offset from the world's clock on every update and holds
 * the vertical one at 0. At scrollSpeed 0.5 after 3 seconds the product is 1.5, so the offset is
 * 0.5.
 */
#include "skills/stage/ScrollTexture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Drawables.h"
#include "platform/templates/FieldReader.h"
#include "skills/stage/StageScroll.h"

void ScrollTexture::ReadFields(bx::FieldReader& fields) {
    fields.Read("scrollSpeed", scrollSpeed);
}

void ScrollTexture::Awake() {
    sprite = GetComponent<bx::Sprite>();
    if (!sprite)
        bx::log::Get("stage").error("{}: ScrollTexture has no Sprite to scroll", gameObject().name());
}

void ScrollTexture::Update() {
    if (sprite) sprite->textureOffset = {ScrollShare(world().time().time, scrollSpeed), 0};
}
