/*
 * Drives one fighter's HUD panel from values pushed in by the match. Awake turns the child paths
 * from ReadFields into widget pointers, and the setters skip widgets that were not found. SetHp
 * stores the HP and restarts the hold timer, which Update counts down before it drains the
 * trailing bar. FullHP animates both bars to the stored HP, so SetHp has to run first, and the
 * other HP methods cancel that animation before writing the bars. Avatar lookups, found or not,
 * are remembered per panel.
 */
#include "match/Hub.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Textures.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}

template <class T>
T* Part(bx::GameObject& panel, const std::string& path, std::string_view field, bool required) {
    // An empty path means the panel leaves the part out on purpose, so nothing is logged even for
    // a required one.
    if (path.empty()) return nullptr;
    bx::GameObject* child = panel.FindChild(path);
    T* part = child ? child->GetComponent<T>() : nullptr;
    if (!part && required)
        Log().error("{}: Hub.{}: no {} at '{}'; that part of the panel stays blank", panel.name(), field,
                    child ? "widget" : "child", path);
    return part;
}
}  // namespace

void Hub::ReadFields(bx::FieldReader& fields) {
    fields.Read("IMG_AVATAR", avatarPath_);
    fields.Read("IMG_HP", hpPath_);
    fields.Read("IMG_DELAYHP", delayPath_);
    fields.Read("IMG_KI", kiBarPath_);
    fields.Read("TXT_KI", kiTextPath_);
    fields.Read("TXT_HP", hpTextPath_);
    fields.Read("TXT_NAME", namePath_);
    fields.Read("TXT_INITIAL", initialPath_);
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // SetKi divides by this number.
    if (fields.Read("kiBarMax", kiBarMax) && !(kiBarMax > 0)) {
        fields.Error("kiBarMax", "must be above 0; using 100");
        kiBarMax = 100;
    }
}

void Hub::Awake() {
    bx::GameObject& panel = gameObject();
    IMG_AVATAR = Part<bx::Image>(panel, avatarPath_, "IMG_AVATAR", true);
    IMG_HP = Part<bx::Image>(panel, hpPath_, "IMG_HP", true);
    IMG_DELAYHP = Part<bx::Image>(panel, delayPath_, "IMG_DELAYHP", true);
    IMG_KI = Part<bx::Image>(panel, kiBarPath_, "IMG_KI", false);
    TXT_KI = Part<bx::TextWidget>(panel, kiTextPath_, "TXT_KI", true);
    TXT_HP = Part<bx::TextWidget>(panel, hpTextPath_, "TXT_HP", false);
    TXT_NAME = Part<bx::TextWidget>(panel, namePath_, "TXT_NAME", false);
    TXT_INITIAL = Part<bx::TextWidget>(panel, initialPath_, "TXT_INITIAL", false);
}

float Hub::hpFill() const {
    return IMG_HP ? IMG_HP->fillAmount : 0;
}

float Hub::delayFill() const {
    return IMG_DELAYHP ? IMG_DELAYHP->fillAmount : 0;
}

void Hub::SetHp(float hp, float maxHP) {
    // A hit during FullHP's fill-up takes over from it.
    KillFillTweens();
    // The trailing bar restarts from the HP shown before this hit, unless an earlier hit is still
    // being held. With 100 HP, a hit to 80 holds it at 1.0; a second hit to 70 within 0.8 s leaves
    // it at 1.0, while one after the hold moves it to 0.8 first.
    if (IMG_HP && IMG_DELAYHP && (IMG_HP->fillAmount > IMG_DELAYHP->fillAmount || mLastTime < 0))
        IMG_DELAYHP->SetFillAmount(IMG_HP->fillAmount);
    mLastTime = DelayTime;
    // A fighter without a maximum (not set up yet) shows an empty bar rather than dividing by 0.
    float fill = maxHP > 0 && std::isfinite(hp) ? hp / maxHP : 0;
    if (IMG_HP) IMG_HP->SetFillAmount(fill);
    _hp = hp;
    _maxHp = maxHP;
}

void Hub::SetKi(float ki, float maxKi) {
    if (!std::isfinite(ki)) ki = 0;
    // Fighters' maxima differ (100 to 150 points): the gauge and its text are a share of this
    // fighter's, so "100%" and a full gauge mean it can transform. A fighter without a maximum
    // yet is measured against the panel's kiBarMax.
    const float full = maxKi > 0 && std::isfinite(maxKi) ? maxKi : kiBarMax;
    const float share = full > 0 ? ki / full : 0;
    if (IMG_KI) IMG_KI->SetFillAmount(share);
    // KI may pass its maximum by a few points (a landed combo step); the full gauge reads 100%.
    int percent = static_cast<int>(std::trunc(std::min(share, 1.0f) * 100));
    if (percent == shownKi_ || !TXT_KI) return;
    shownKi_ = percent;
    // An int takes at most 11 characters, and the end passed to to_chars keeps one byte free for
    // the percent sign. Nothing is null-terminated, hence the explicit length below.
    char text[16];
    auto end = std::to_chars(text, text + sizeof(text) - 1, percent).ptr;
    *end++ = '%';
    TXT_KI->SetText(std::string_view(text, static_cast<size_t>(end - text)));
}

const Hub::KnownAvatar& Hub::Avatar(std::string_view image) {
    for (const KnownAvatar& a : avatars_)
        if (a.image == image) return a;
    // The returned reference points into the vector, and a later new image may move the entries,
    // so callers use it at once and do not store it.
    KnownAvatar& a = avatars_.emplace_back();
    a.image = image;
    a.path = std::string(kAvatarFolder) + std::string(image);
    a.exists = bx::Resources::Exists(a.path);
    if (!a.exists) Log().warn("{}.png: avatar image missing; the panel shows the plain avatar", a.path);
    return a;
}

void Hub::PreloadAvatar(std::string_view image) {
    if (image.empty()) return;
    if (const KnownAvatar& a = Avatar(image); a.exists) bx::Textures::Load(a.path);
}

void Hub::SetAvatar(std::string_view image) {
    // An empty name leaves the current avatar as it is.
    if (!IMG_AVATAR || image.empty()) return;
    const KnownAvatar& a = Avatar(image);
    if (!a.exists) {
        IMG_AVATAR->SetSprite({});
        if (TXT_INITIAL) TXT_INITIAL->gameObject().SetActive(true);
        return;
    }
    IMG_AVATAR->SetSprite(a.path);
    // Drops the tint and gradient of the plain disc, which would otherwise colour the picture.
    IMG_AVATAR->color = bx::Color::White();
    IMG_AVATAR->gradient = false;
    if (TXT_INITIAL) TXT_INITIAL->gameObject().SetActive(false);
}

void Hub::SetName(std::string_view name) {
    if (TXT_NAME) TXT_NAME->SetText(name);
    if (!TXT_INITIAL) return;
    // The first character, whole (a UTF-8 lead byte tells its length).
    size_t n = 0;
    if (!name.empty()) {
        // Plain char may be signed, which would make lead bytes negative and fail every comparison
        // below. For example, 0xC3 gives a length of 2.
        const auto lead = static_cast<unsigned char>(name[0]);
        n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    // The min keeps a name cut off inside a character from being read past its end.
    TXT_INITIAL->SetText(name.substr(0, std::min(n, name.size())));
}

void Hub::EmtryHP() {
    // A running fill-up would overwrite the zeros on its next step. The stored HP is left alone,
    // because FullHP needs it as its target.
    KillFillTweens();
    if (IMG_HP) IMG_HP->SetFillAmount(0);
    if (IMG_DELAYHP) IMG_DELAYHP->SetFillAmount(0);
}

void Hub::FullHP() {
    KillFillTweens();
    // Clamped here because SetHp stores its arguments unchecked; without a maximum the target is
    // an empty bar.
    float target = _maxHp > 0 ? bx::Clamp01(_hp / _maxHp) : 0;
    bx::Tweens& tweens = world().tweens();
    if (IMG_DELAYHP) {
        bx::Image* bar = IMG_DELAYHP;
        // Both tweens start at their bar's current fill and end together. Halfway from 0 to 1 the
        // trailing bar is at 0.75 and the HP bar at 0.25, so the trailing bar stays visible ahead
        // of it.
        delayTween_ = tweens
                          .Value(
                              bar->fillAmount, target, kRefillSeconds,
                              [bar](float v) { bar->SetFillAmount(v); }, &bar->gameObject())
                          .SetEase(bx::Ease::OutQuad);
    }
    if (IMG_HP) {
        bx::Image* bar = IMG_HP;
        hpTween_ = tweens
                       .Value(
                           bar->fillAmount, target, kRefillSeconds, [bar](float v) { bar->SetFillAmount(v); },
                           &bar->gameObject())
                       .SetEase(bx::Ease::InQuad);
    }
}

void Hub::KillFillTweens() {
    if (!hpTween_.IsNull()) world().tweens().Kill(hpTween_);
    if (!delayTween_.IsNull()) world().tweens().Kill(delayTween_);
    // Cleared so that a later call does not try to kill the same tweens again.
    hpTween_ = {};
    delayTween_ = {};
}

void Hub::Update() {
    // Runs on below zero without a floor; SetHp reads the negative sign as "the hold is over".
    mLastTime -= world().time().deltaTime;
    // The max stops the drain exactly at the HP bar and also lifts the trailing bar if the HP bar
    // is above it. A gap of 0.2 takes about 200 frames.
    if (mLastTime < 0 && IMG_HP && IMG_DELAYHP)
        IMG_DELAYHP->SetFillAmount(std::max(IMG_HP->fillAmount, IMG_DELAYHP->fillAmount - kDrainPerFrame));
}
