#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/promo/PromotResourceInfoLoader.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

// One game-list request of a list widget to the manager. The answer is a list of games, or nothing (null)
// once the un-promoted list has ended.
struct GetGameInfoRequest {
    using Callback = std::function<void(const PromotGameList* games)>;
    // Answers one request; true once it has been answered.
    using InvokRequestMethod = std::function<bool(GetGameInfoRequest& request)>;

    engine::Ref<engine::GameObject> item;
    Callback callback;
    int targetIndex = 0;
    PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;

    bool isDone() const { return state == PromotResourceInfoLoaderState::Success; }
    bool InRequesting() const {
        return state == PromotResourceInfoLoaderState::InRequesting ||
               state == PromotResourceInfoLoaderState::DelayInRequesting;
    }
};

using GameInfoRequest = std::shared_ptr<GetGameInfoRequest>;

} // namespace parkgame
