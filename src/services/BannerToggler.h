/*
 * Declares a component that holds a banner lock in the name of a game object. Two independent
 * flags tie the lock to enabling and disabling; the overloads without arguments serve bound
 * operations.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// Keeps the banners away while its object is enabled, or on demand from buttons and animations.
class BannerToggler : public engine::Behaviour {
    ENGINE_COMPONENT(BannerToggler, engine::Behaviour)
public:
    bool autoLockBanner = false;
    // With only autoLockBanner set, disabling the object does not release the lock.
    bool autoUnLockBanner = false;

    // The casts choose the overloads without arguments, since the names alone are ambiguous.
    static void Describe(engine::TypeBuilder<BannerToggler>& t) {
        t.field("autoLockBanner", &BannerToggler::autoLockBanner)
            .field("autoUnLockBanner", &BannerToggler::autoUnLockBanner)
            .op("LockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::LockBanner))
            .op("UnLockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::UnLockBanner));
    }

    void OnEnable() override;
    void OnDisable() override;

    void LockBanner() { LockBanner(gameObject()); }
    void UnLockBanner() { UnLockBanner(gameObject()); }
    static void LockBanner(engine::GameObject* item);
    static void UnLockBanner(engine::GameObject* item);
};

} // namespace parkgame
