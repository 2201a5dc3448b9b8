#pragma once
// A plain game-wide object created on first use and reached through I().

namespace Orvelkit {

template <class T>
class Singleton {
public:
    static T& I() {
        if (!instance_) instance_ = new T();
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }
    // Drops the instance so the next I() builds a fresh one (tests, resets).
    static void ResetInstance() {
        T* old = instance_;
        instance_ = nullptr;
        delete old;
    }

protected:
    Singleton() = default;

private:
    // Never destroyed at exit: singletons may still reach each other while the program ends.
    static inline T* instance_ = nullptr;
};

}  // namespace Orvelkit
