/*
 * Handles a component's enabled state, its routines and its driven updates. SetEnabled hands
 * enabling to World::Wake but delivers OnDisable itself, and enableDelivered_ keeps the two
 * callbacks paired.
 */
#include "platform/core/Component.h"

#include "platform/core/Routines.h"
#include "platform/core/World.h"

namespace bx {

World& Component::world() const {
    return owner_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        world().Wake(this);
    } else if (enableDelivered_) {
        // Cleared before the callback, so disabling again from inside OnDisable cannot deliver it
        // twice.
        enableDelivered_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // enabled_ is not checked: a disabled component on an active object can still start routines.
    if (destroyed_ || !owner_->activeInHierarchy()) return {};  // inactive objects run no routines
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    world().routines().Stop(id);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

void Component::ReadFields(FieldReader&) {}

void Component::DriveUpdate() {
    if (destroyed_ || !enableDelivered_ || owner_->destroyed()) return;
    if (!started_) {
        started_ = true;
        Start();
        // Start may have destroyed or disabled this component, in which case Update must not
        // follow.
        if (destroyed_ || !enableDelivered_) return;
    }
    Update();
    ++world().updatesRun_;
}

void Component::DriveLateUpdate() {
    if (started_ && enableDelivered_ && !destroyed_ && !owner_->destroyed()) LateUpdate();
}

}  // namespace bx
