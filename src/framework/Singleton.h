#pragma once
// A plain game-wide object created on first use and reached through I().
#include <memory>

namespace Orvelkit {

template <class T>
class Singleton {
public:
    static T& I() {
        if (!instance_) instance_ = std::make_unique<T>();
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }
    // Drops the instance so the next I() builds a fresh one (tests, resets).
    static void ResetInstance() { instance_.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace Orvelkit
