#pragma once
// A behaviour attached to a scene object. The world calls its lifecycle:
//   Awake      once, when the object is first active (after template fields are read)
//   OnEnable   each time it becomes active and enabled;  OnDisable when it stops being so
//   Start      once, before its first Update; a component added during a frame starts next frame
//   Update     every frame; LateUpdate after routines and tweens of the frame
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed; until
//              then it runs that frame out, Update and LateUpdate included (see World::Destroy)
//
// A component handed to a driver (SetDriven(true): a system that runs pieces in an order of its
// own, like the fight's frame) gets no Update or LateUpdate from the world; the driver calls
// DriveUpdate and DriveLateUpdate at its own point of the frame instead. Everything else of the
// lifecycle is unchanged, and a component nobody drives runs as above.
#include <string>

#include "platform/core/Routine.h"

namespace bx {

class GameObject;
class World;
class FieldReader;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Whether a driver runs this component's Update and LateUpdate instead of the world.
    bool driven() const { return driven_; }
    void SetDriven(bool driven) { driven_ = driven; }
    // For the driver: Start (first time) then Update, or LateUpdate, when the world would run it
    // (started, active and enabled, not destroyed); otherwise nothing.
    void DriveUpdate();
    void DriveLateUpdate();

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Reads this component's fields from a template; unknown or mistyped fields are logged there.
    virtual void ReadFields(FieldReader& fields);

    // The part a component plays in a widget tree, which the tree's layout asks of every component
    // under a canvas each frame: a tag set by the interface classes themselves, not a type test.
    enum class UiRole : uint8_t { None, Canvas, RectTransform, Widget };
    UiRole uiRole() const { return uiRole_; }
    // The part a component plays in drawing, which the renderer asks of every component each
    // frame: a tag set by the drawing classes themselves, not a type test.
    enum class DrawRole : uint8_t { None, Drawable, Parallax };
    DrawRole drawRole() const { return drawRole_; }

protected:
    void SetUiRole(UiRole role) { uiRole_ = role; }
    void SetDrawRole(DrawRole role) { drawRole_ = role; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable was called and OnDisable not yet
    bool destroyed_ = false;
    bool driven_ = false;
    UiRole uiRole_ = UiRole::None;
    DrawRole drawRole_ = DrawRole::None;
};

}  // namespace bx

#include "platform/core/GameObject.h"

template <class T>
T* bx::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
