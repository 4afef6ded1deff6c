/*
 * Switches the pictures of a button: choosing it acts on the selected picture's object and on the
 * red point's image, while SetResPoint and SetLight act on the red point's whole object. The two
 * switches on the red point are independent, so it needs both to be seen.
 */
#include "src/ui/widget/ThreeStateButton.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void ThreeStateButton::Describe(engine::TypeBuilder<ThreeStateButton>& t) {
    t.field("_button", &ThreeStateButton::_button)
        .field("redPoint", &ThreeStateButton::redPoint)
        .field("selectedObj", &ThreeStateButton::selectedObj)
        .field("choosed", &ThreeStateButton::choosed)
        .op("SetChoosed", &ThreeStateButton::SetChoosed)
        .op("SetResPoint", &ThreeStateButton::SetResPoint)
        .op("SetLight", &ThreeStateButton::SetLight)
        .op("VirtualFirstButtonClick", &ThreeStateButton::VirtualFirstButtonClick);
}

void ThreeStateButton::SetChoosed(bool flag) {
    if (selectedObj) {
        selectedObj->SetActive(flag);
    }
    // A button without a red point has nothing to dim.
    if (redPoint) {
        // A point lit while the button is chosen stays unseen until SetChoosed(false) enables its
        // image again.
        redPoint->setEnabled(!flag);
    }
    choosed = flag;
}

void ThreeStateButton::SetResPoint(bool setEnable) {
    if (redPoint) {
        redPoint->gameObject()->SetActive(setEnable);
    }
}

void ThreeStateButton::SetLight(bool isLight) {
    if (redPoint && redPoint->gameObject()->activeSelf() != isLight) {
        redPoint->gameObject()->SetActive(isLight);
    }
}

// A child that is not found leaves its field as it was.
void ThreeStateButton::Reset() {
    _button = GetComponent<engine::Button>();
    if (engine::Transform* point = transform()->Find("RedPoint")) {
        redPoint = point->GetComponent<engine::Image>();
    }
    if (engine::Transform* selected = transform()->Find("SelectedImage")) {
        selectedObj = selected->gameObject();
    }
}

} // namespace parkgame
