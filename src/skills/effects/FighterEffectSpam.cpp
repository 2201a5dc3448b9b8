#include "skills/effects/FighterEffectSpam.h"

#include <algorithm>

#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/pool/Pools.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectComponents.h"
#include "skills/effects/EffectPool.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
spdlog::logger& effectLog() {
    static spdlog::logger& log = bx::log::Get("effects");
    return log;
}

// Effects one fighter can have out at once before the list is pruned of returned ones; a fight
// rarely has more than a dozen.
constexpr size_t kTrackedEffects = 64;
// Dust puffs or guard sparks of one exchange that can be on screen at once.
constexpr int kOverlappingEffects = 4;
// Walking drops a trail every 0.1 s forward and a smoke puff every 0.2 s backward, each out for
// its 1.5 s life, and both fighters draw on the same ones: what two fighters walking at once keep
// out, so a walk never has to make one in a fight.
constexpr int kWalkTrails = 2 * 16;
constexpr int kWalkSmokes = 2 * 8;

}  // namespace

void ReadEffectItem(bx::FieldReader& fields, const char* key, FighterEffectItem& item) {
    const bx::Json* raw = fields.Raw(key);
    if (!raw) return;
    if (raw->is_string()) {  // a bare template path: no offset
        item.templatePath = raw->get<std::string>();
        item.offset = {};
        return;
    }
    if (!raw->is_object()) {
        fields.Error(key, "expected {\"template\": path, \"offset\": [x, y]}");
        return;
    }
    FighterEffectItem read = item;
    if (auto t = raw->find("template"); t != raw->end()) {
        if (!t->is_string()) {
            fields.Error(key, "'template' should be an asset path");
            return;
        }
        read.templatePath = t->get<std::string>();
    }
    if (auto o = raw->find("offset"); o != raw->end()) {
        const bool ok = o->is_array() && (o->size() == 2 || o->size() == 3) &&
                        std::all_of(o->begin(), o->end(), [](const bx::Json& v) { return v.is_number(); });
        if (!ok) {
            fields.Error(key, "'offset' should be [x, y] or [x, y, z]");
            return;
        }
        read.offset = {(*o)[0].get<float>(), (*o)[1].get<float>(),
                       o->size() == 3 ? (*o)[2].get<float>() : 0.0f};
    }
    item = read;
}

// Default offsets fit the fighter template: the body's centre is the origin and the figure, drawn
// 15 times its own size, stands with its feet 14 units below it and its chest near the centre.
namespace {
constexpr float kFeetY = -14.0f;  // world units below the body's centre
constexpr float kFloorY = kFeetY + 0.3f;
constexpr float kChestY = 0.25f;
}  // namespace

FighterEffectSpam::FighterEffectSpam() {
    // The game's own effects, so a fighter template that names none still shows them.
    auraTemplate = {"Effects/Fighter/KiAura", {}};
    chargeKiGround1Template = {"Effects/Fighter/ChargeGroundGlow", {0, kFloorY, 0}};
    chargeKiGround2Template = {"Effects/Fighter/ChargeGroundDebris", {0, kFloorY, 0}};
    tranformAuraTemplate = {"Effects/Fighter/TransformAura", {}};
    superAuraFx = {"Effects/Fighter/SuperAura", {0, kChestY, 0}};
    jumpFXTemplate = {"Effects/Fighter/JumpDust", {0, kFloorY, 0}};
    moveFXTemplate = {"Effects/Fighter/MoveTrail", {-3.75f, kFeetY + 0.6f, 0}};
    smokeFXTemplate = {"Effects/Fighter/SmokeDust", {4.5f, kFeetY + 0.6f, 0}};
    groundSmash = {"Effects/Fighter/GroundSmash", {0, kFloorY, 0}};
    blockFxTemplate = {"Effects/Fighter/GuardSpark", {}};
    UltraFXTemplate = {"Effects/Fighter/UltraAura", {0, kChestY, 0}};
}

void FighterEffectSpam::ReadFields(bx::FieldReader& fields) {
    ReadEffectItem(fields, "auraTemplate", auraTemplate);
    ReadEffectItem(fields, "chargeKiGround1Template", chargeKiGround1Template);
    ReadEffectItem(fields, "chargeKiGround2Template", chargeKiGround2Template);
    ReadEffectItem(fields, "tranformAuraTemplate", tranformAuraTemplate);
    ReadEffectItem(fields, "superAuraFx", superAuraFx);
    ReadEffectItem(fields, "jumpFXTemplate", jumpFXTemplate);
    ReadEffectItem(fields, "moveFXTemplate", moveFXTemplate);
    ReadEffectItem(fields, "smokeFXTemplate", smokeFXTemplate);
    ReadEffectItem(fields, "groundSmash", groundSmash);
    ReadEffectItem(fields, "blockFxTemplate", blockFxTemplate);
    ReadEffectItem(fields, "UltraFXTemplate", UltraFXTemplate);
    fields.Read("effectScaleSize", effectScaleSize);
}

// ---- Set-up -----------------------------------------------------------------------------------------

void FighterEffectSpam::Init() {
    objectSpawn.clear();
    objectSpawn.reserve(8);
    spawned_.clear();
    spawned_.reserve(kTrackedEffects);

    // The fighter's sound set, whichever component provides it.
    audioHandle = nullptr;
    for (const auto& c : gameObject().components()) {
        if (auto* sound = dynamic_cast<IEffectSound*>(c.get())) {
            audioHandle = sound;
            break;
        }
    }

    const auto& children = gameObject().children();
    _trans = children.empty() ? nullptr : children.front();
    if (!_trans) {
        effectLog().error(
            "{}: FighterEffectSpam: the fighter has no body (first child); effects use the fighter itself",
            gameObject().name());
        _trans = &gameObject();
    }
    _spriteTrans = _trans->FindChild("SPRITE");
    if (!_spriteTrans) {
        effectLog().error("{}: FighterEffectSpam: body '{}' has no child 'SPRITE'; auras follow the body",
                          gameObject().name(), _trans->name());
        _spriteTrans = _trans;
    }
    if (!_tmpTrans) _tmpTrans = world().CreateObject("SpamEffPoint", _trans);
    _tmpTrans->SetLocalPosition({0, 0, 0});
    _tmpTrans->SetLocalScale({1, 1, 1});

    effectPool = EffectPool::Get(world(), GameConfig::EFFECT_POOL_NAME);

    // The match's opening shows both fighters' power auras at once, and the first fighter to
    // register the shared template preloads for the pool: two, so the second takes a ready one.
    AddPoolTemplate(auraTemplate.templatePath, 2, 2);
    for (const FighterEffectItem* item :
         {&tranformAuraTemplate, &chargeKiGround1Template, &chargeKiGround2Template, &groundSmash}) {
        AddPoolTemplate(item->templatePath, 1, 1);
    }
    // Dust and sparks of a busy exchange overlap, and both fighters draw on the same ones.
    for (const FighterEffectItem* item : {&jumpFXTemplate, &blockFxTemplate})
        AddPoolTemplate(item->templatePath, kOverlappingEffects, kOverlappingEffects);
    AddPoolTemplate(moveFXTemplate.templatePath, kWalkTrails, kWalkTrails);
    AddPoolTemplate(smokeFXTemplate.templatePath, kWalkSmokes, kWalkSmokes);

    if (!mSuperAuraFXGO) {
        mSuperAuraFXGO = MakeAttached(superAuraFx);
        if (mSuperAuraFXGO) mSuperAuraFXGO->SetActive(false);
    }
    initialised_ = true;
}

bx::GameObject* FighterEffectSpam::MakeAttached(const FighterEffectItem& item) {
    if (item.templatePath.empty()) return nullptr;
    bx::GameObject* instance = bx::Templates::Instantiate(world(), item.templatePath);
    if (!instance) {
        effectLog().error("{}: FighterEffectSpam: effect template '{}' cannot be made", gameObject().name(),
                          item.templatePath);
        return nullptr;
    }
    const bx::Vec3 authored = instance->localScale();
    instance->SetPosition(CalculatorSpawnPosition(item.offset));
    instance->SetRotation(_tmpTrans->rotation());
    instance->SetLocalScale(authored.Scaled(effectScaleSize));
    instance->SetParent(_trans, true);
    return instance;
}

void FighterEffectSpam::AddUltraFX() {
    if (!_trans) Init();
    MakeAttached(UltraFXTemplate);  // lives as long as the fighter, shown
}

// ---- Pool -------------------------------------------------------------------------------------------

void FighterEffectSpam::AddNewTemplate(std::string_view templatePath, int preloadAmount, int limitAmount) {
    AddPoolTemplate(templatePath, preloadAmount, limitAmount);
}

void FighterEffectSpam::AddPoolTemplate(std::string_view templatePath, int preloadAmount,
                                        int /*limitAmount*/) {
    if (!effectPool) effectPool = EffectPool::Get(world(), GameConfig::EFFECT_POOL_NAME);
    effectPool->AddEntry(templatePath, preloadAmount);
}

bx::GameObject* FighterEffectSpam::Track(bx::GameObject* instance) {
    if (!instance) return nullptr;
    if (spawned_.size() == spawned_.capacity()) {
        // Drop the ones that went back by themselves before growing.
        std::erase_if(spawned_, [this](const Spawned& e) { return !IsOutFor(world().Resolve(e.handle)); });
    }
    const auto* member = instance->GetComponent<bx::PoolMember>();
    spawned_.push_back({instance->handle(), member ? member->takes : 0});
    return instance;
}

bool FighterEffectSpam::IsOutFor(const bx::GameObject* o) const {
    if (!o) return false;
    const auto* member = o->GetComponent<bx::PoolMember>();
    if (!member || member->inPool) return false;
    for (const Spawned& e : spawned_)
        if (e.handle == o->handle() && e.take == member->takes) return true;
    return false;
}

bx::GameObject* FighterEffectSpam::SpawnTemplate(std::string_view templatePath) {
    return SpawnTemplateAt(templatePath, {0, 0, 0});
}

bx::GameObject* FighterEffectSpam::SpawnTemplateAt(std::string_view templatePath, bx::Vec3 position) {
    if (templatePath.empty()) return nullptr;
    if (!effectPool) effectPool = EffectPool::Get(world(), GameConfig::EFFECT_POOL_NAME);
    bx::GameObject* instance = effectPool->Take(templatePath, position);
    if (instance) instance->SetRotation(0);
    return Track(instance);
}

void FighterEffectSpam::DespawnTemplate(bx::GameObject* instance) {
    if (instance && effectPool) effectPool->Return(instance);
}

void FighterEffectSpam::DespawnTemplates(std::span<bx::GameObject* const> instances) {
    for (bx::GameObject* instance : instances) DespawnTemplate(instance);
}

bx::GameObject* FighterEffectSpam::Spawn(const FighterEffectItem& item, bx::Vec3 position) {
    bx::GameObject* instance = SpawnTemplateAt(item.templatePath, position);
    if (!instance) return nullptr;
    // A reused instance starts from the template's look, not from its last use.
    if (auto* look = instance->GetComponent<EffectLook>()) instance->SetLocalScale(look->authoredScale());
    return instance;
}

// ---- Auras ------------------------------------------------------------------------------------------

void FighterEffectSpam::PlaceAura(bx::GameObject* aura, bx::Color color) {
    auto* look = aura->GetComponent<EffectLook>();
    if (!look) look = aura->AddComponent<EffectLook>();  // once per instance, the first time it is shown
    look->SetTint(color);
    aura->SetPosition(_spriteTrans->position());
    aura->SetLocalRotation(_trans->localRotation());
    aura->SetLocalScale(look->authoredScale().Scaled(effectScaleSize));
    objectSpawn.push_back(aura->handle());
}

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround, bx::Color auraColor) {
    if (!initialised_) Init();
    if (!isShow) {
        if (audioHandle) audioHandle->StopEffectSoundSmooth(EffectSound::KI_CHARGE_LOOP);
        ReturnShown();
        return;
    }
    if (audioHandle) {
        audioHandle->PlayEffectSound(EffectSound::KI_CHARGE_START);
        audioHandle->PlayEffectSound(EffectSound::KI_CHARGE_LOOP);
    }
    if (bx::GameObject* aura = Spawn(auraTemplate, _spriteTrans->position())) {
        PlaceAura(aura, auraColor);
        if (auto* follow = aura->GetComponent<RotateFollow>()) follow->SetTarget(_trans, _spriteTrans);
    }
    if (!isOnGround) return;
    for (const FighterEffectItem* item : {&chargeKiGround1Template, &chargeKiGround2Template}) {
        if (bx::GameObject* ground = Spawn(*item, CalculatorSpawnPosition(item->offset)))
            objectSpawn.push_back(ground->handle());
    }
}

void FighterEffectSpam::ShowPowerAura(int powerLevel, bx::Color kiColor) {
    ShowAura(false, false, bx::Color::White());
    if (powerLevel > 0) ShowAura(true, false, kiColor);
}

void FighterEffectSpam::ShowAuraTranform(bool isShow, bx::Color auraColor) {
    if (!initialised_) Init();
    if (!isShow) {
        ReturnShown();
        return;
    }
    if (bx::GameObject* aura = Spawn(tranformAuraTemplate, _spriteTrans->position()))
        PlaceAura(aura, auraColor);
}

void FighterEffectSpam::ReturnShown() {
    for (bx::ObjectHandle h : objectSpawn) {
        bx::GameObject* o = world().Resolve(h);
        if (IsOutFor(o)) DespawnTemplate(o);
    }
    objectSpawn.clear();
}

void FighterEffectSpam::ShowSuperFX(bool isShow) {
    if (mSuperAuraFXGO && mSuperAuraFXGO->activeSelf() != isShow) mSuperAuraFXGO->SetActive(isShow);
}

// ---- One-shot effects ---------------------------------------------------------------------------------

void FighterEffectSpam::SpawnJumpFX() {
    if (!initialised_) Init();
    if (audioHandle) audioHandle->PlayEffectSound(EffectSound::JUMP);
    Spawn(jumpFXTemplate, CalculatorSpawnPosition(jumpFXTemplate.offset));
}

void FighterEffectSpam::SpawnMoveFX(bool isFlip) {
    if (!initialised_) Init();
    bx::GameObject* trail = Spawn(moveFXTemplate, CalculatorSpawnPosition(moveFXTemplate.offset));
    if (!trail) return;
    // A mirrored object mirrors its particles' directions too.
    const bx::Vec3 s = trail->localScale();
    const float x = s.x < 0 ? -s.x : s.x;
    trail->SetLocalScale({isFlip ? -x : x, s.y, s.z});
}

void FighterEffectSpam::SpawnSmokeFX() {
    if (!initialised_) Init();
    Spawn(smokeFXTemplate, CalculatorSpawnPosition(smokeFXTemplate.offset));
}

void FighterEffectSpam::SpawnBlockFX(bx::Vec3 position) {
    Spawn(blockFxTemplate, position);
}

bx::Vec3 FighterEffectSpam::CalculatorSpawnPosition(bx::Vec3 offset) {
    if (!_tmpTrans) return gameObject().TransformPoint(offset);
    _tmpTrans->SetLocalPosition(offset);
    return _tmpTrans->position();
}

// ---- Stopping -----------------------------------------------------------------------------------------

void FighterEffectSpam::StopAllEffects() {
    if (audioHandle && !objectSpawn.empty()) audioHandle->StopEffectSoundSmooth(EffectSound::KI_CHARGE_LOOP);
    ReturnShown();
    for (const Spawned& e : spawned_) {
        bx::GameObject* o = world().Resolve(e.handle);
        if (IsOutFor(o)) DespawnTemplate(o);
    }
    spawned_.clear();
    ShowSuperFX(false);
}

void FighterEffectSpam::ReturnSkills() {
    // By index: a shot going back may show its impact, which joins the list.
    for (size_t i = 0; i < spawned_.size(); ++i) {
        bx::GameObject* o = world().Resolve(spawned_[i].handle);
        if (IsOutFor(o) && o->GetComponent<BaseSkill>()) DespawnTemplate(o);
    }
}

int FighterEffectSpam::activeEffectCount() const {
    int count = 0;
    for (const Spawned& e : spawned_) count += IsOutFor(world().Resolve(e.handle)) ? 1 : 0;
    return count;
}
