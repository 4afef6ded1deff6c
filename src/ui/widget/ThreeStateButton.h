#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace parkgame {

// A tab or menu button with a picture for its chosen state and a red attention point.
class ThreeStateButton : public engine::Behaviour {
    ENGINE_COMPONENT(ThreeStateButton, engine::Behaviour)
public:
    engine::Ref<engine::Button> _button;
    // The image of the child "RedPoint".
    engine::Ref<engine::Image> redPoint;
    // The child "SelectedImage".
    engine::Ref<engine::GameObject> selectedObj;
    bool choosed = false;

    static void Describe(engine::TypeBuilder<ThreeStateButton>& t);

    void SetChoosed(bool flag);
    void SetResPoint(bool setEnable);
    void SetLight(bool isLight);
    void VirtualFirstButtonClick() {}
    // The editor's attach hook: takes the button and the two children.
    void Reset() override;
};

} // namespace parkgame
