#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// A reward text ("+50") that flies up and fades out: each play animates a copy of the text, in real
// time, and removes it at the end; the text itself stays as it is.
class GetRewardAnim : public engine::Behaviour {
    ENGINE_COMPONENT(GetRewardAnim, engine::Behaviour)
public:
    engine::Ref<engine::Transform> targetText;
    float animTime = 2;
    float moveOffset = 40;

    static void Describe(engine::TypeBuilder<GetRewardAnim>& t) {
        t.field("targetText", &GetRewardAnim::targetText)
            .field("animTime", &GetRewardAnim::animTime)
            .field("moveOffset", &GetRewardAnim::moveOffset)
            .op("PlayAnim", &GetRewardAnim::PlayAnim);
    }

    void PlayAnim();
};

} // namespace parkgame
