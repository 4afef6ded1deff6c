/*
 * Forwards enable, disable and direct calls to the SDKManager banner lock, using the toggler's own
 * object unless the caller names another.
 */
#include "src/services/BannerToggler.h"

#include "src/services/SDKManager.h"

namespace parkgame {

void BannerToggler::OnEnable() {
    if (autoLockBanner) {
        LockBanner();
    }
}

void BannerToggler::OnDisable() {
    if (autoUnLockBanner) {
        UnLockBanner();
    }
}

void BannerToggler::LockBanner(engine::GameObject* item) {
    SDKManager::LockBanner(item);
}

void BannerToggler::UnLockBanner(engine::GameObject* item) {
    SDKManager::UnLockBanner(item);
}

} // namespace parkgame
