/*
 * Hooks OpenApplication to the click of the button on the same object, then opens the configured
 * link, rewritten from web form to store-app form where needed.
 */
#include "src/services/OpenApp.h"

#include "engine/log/Debug.h"
#include "engine/text/Strings.h"
#include "engine/ui/Button.h"
#include "src/promo/PromotPlatForm.h"

namespace parkgame {

void OpenApp::OpenApplication() {
    std::string target = url;
    // A link that already starts with "market" targets the store app and skips the rewrite.
    if (!engine::text::StartsWith(target, "market")) {
        target = engine::text::Replace(target, PromotPlatForm::kAndroidStoreWebAddress,
                                       PromotPlatForm::kAndroidStoreAppStart);
    }
    PromotPlatForm::OpenLink(target);
}

void OpenApp::Start() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Debug::LogError(gameObject()->name() + ": OpenApp has no button to listen to");
        return;
    }
    // The listener holds a handle, because the button may outlive this component.
    engine::Ref<OpenApp> self(this);
    button->onClick.AddListener([self] {
        if (self) {
            self->OpenApplication();
        }
    });
}

} // namespace parkgame
