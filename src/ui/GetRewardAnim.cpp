/*
 * Moves a copy of the reward text by moveOffset and then fades it out, giving 80% of animTime to
 * the move and 20% to the fade. The steps are chained through completion callbacks, the last of
 * which destroys the copy.
 */
#include "src/ui/GetRewardAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vectors.h"
#include "engine/ui/CanvasGroup.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/UiTweens.h"

namespace parkgame {

void GetRewardAnim::PlayAnim() {
    if (!targetText) {
        return;
    }
    engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(targetText->gameObject(), targetText->position(),
                                                                       targetText->rotation(), targetText->parent());
    copy->SetActive(true);
    copy->transform()->setLocalScale(engine::Vectors::one());
    // With the default animTime of 2, the move takes 1.6 and the fade 0.4.
    float fadeTime = 0.2f * animTime;
    tween::MoveLocalY(copy->transform(), copy->transform()->localPosition().y + moveOffset, 0.8f * animTime)
        .SetUpdate(true)
        .OnComplete([copy, fadeTime] {
            // The copy can be destroyed during the move, so both callbacks test it before use.
            if (!copy) {
                return;
            }
            engine::CanvasGroup* group = copy->GetComponent<engine::CanvasGroup>();
            if (group == nullptr) {
                group = copy->AddComponent<engine::CanvasGroup>();
            }
            tween::Fade(group, 0, fadeTime).SetUpdate(true).OnComplete([copy] {
                if (copy) {
                    engine::Object::Destroy(copy.get());
                }
            });
        });
}

} // namespace parkgame
