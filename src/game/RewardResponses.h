#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Text.h"

namespace parkgame {

// The coin side of a watch-ad button on the same object: its reward event calls these. The coins are
// paid at once, so that nothing is lost when the screen goes away during the animation; then a "+N"
// flies up, the shown numbers count up and the watch-ad button is switched off.
class RewardResponses : public engine::Behaviour {
    ENGINE_COMPONENT(RewardResponses, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> cashAnim;
    engine::Ref<engine::Text> cashAnimText;
    // Plain integers.
    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::Text> TargetTotalText;
    // One leading character, then an integer ("x2").
    engine::Ref<engine::Text> TargetMultiText;

    static void Describe(engine::TypeBuilder<RewardResponses>& t);

    void CoinReward(int coin);
    void CoinRewardWithAnim(float pesent);
    void CoinCountRewardWithAnim(int targetReward);
    void CoinCountRewardWithAnim(int reward, int targetReward, float pesent);
    void ToggleWatchAdButton();
    engine::Coroutine DoAnim(engine::Text* numberText, int from, int to, float time, std::function<void()> callback);

    void Start() override;

private:
    engine::Coroutine PlayBuyAfterFlyUp(float seconds);
    engine::Coroutine CountUpAfterFlyUp(float seconds, int reward, int targetReward, float pesent);
    // The integer in the text from `skip` characters on; 0, logged, when there is none.
    static int IntegerIn(const engine::Text* text, std::size_t skip = 0);
    // The fly-up's length, or nothing when there is no fly-up.
    float PlayFlyUp(int coins);
    static void AddCoins(int coins);
};

} // namespace parkgame
