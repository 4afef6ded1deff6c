#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace parkgame {
class ItemBuyButton;
}

namespace parkgame {

// The game's message window, made from the template "Dialog" under the scene object "FWindow": a yes/no
// question whose answers are messages sent to the asking object, a tip with one OK button, or the unlock
// window of an item with a coin button and a watch-ad button.
//
// A question or tip replaces an open question or tip and opens above an open unlock window, which gets
// `sington` back when the window above it closes; an unlock window replaces every open window.
class InfoWindowsCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(InfoWindowsCtrl, engine::Behaviour)
public:
    static constexpr const char* kTemplate = "Dialog";
    static constexpr const char* kParent = "FWindow";

    // The window opened last.
    static inline engine::Ref<InfoWindowsCtrl> sington;

    engine::Ref<engine::Text> info;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::GameObject> messTarget;
    std::string messFunction;
    std::string noFunction;
    engine::Ref<engine::GameObject> ok;
    engine::Ref<engine::GameObject> yes;
    engine::Ref<engine::GameObject> no;
    engine::Ref<engine::GameObject> close;
    // The item of an unlock window, else none.
    engine::Ref<ItemBuyButton> item;
    engine::Ref<engine::GameObject> unlockButton;
    engine::Ref<engine::Text> unlockCoinCountText;
    engine::Ref<WatchAdButtonWithTwoStates> watchAdButtonState;

    static void Describe(engine::TypeBuilder<InfoWindowsCtrl>& t);

    // Null, logged, when there is no "FWindow" or no template.
    static InfoWindowsCtrl* AddInfo(engine::GameObject* target, const std::string& infoText,
                                    const std::string& yesFunction, bool isTip, const std::string& nofunction);
    static InfoWindowsCtrl* AddInternectConnectInfo(engine::GameObject* target);
    static InfoWindowsCtrl* AddWatchInfo(ItemBuyButton* unlockItem, const std::string& infoText);

    void OnYes();
    void OnNo();
    void OnClickWatchAd();
    void OnClickUnlock();
    void SetWatchAdDialog(bool flag);

    void OnDestroy() override;

private:
    static InfoWindowsCtrl* Open();
    static void SetShown(engine::GameObject* button, bool shown);
    void Answer(const std::string& message);

    // The unlock window beneath this one, which becomes `sington` again when this one closes.
    engine::Ref<InfoWindowsCtrl> beneath_;
};

} // namespace parkgame
