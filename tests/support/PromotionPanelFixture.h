/*
 * Prepares what a test of the more-games panel needs on top of the fresh engine: the game's own
 * templates, panel statics put back to their starting values, and a promotion manager that does
 * nothing by itself. AddPromotedGame then fills the manager's list.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/PromotResponseBodies.h"
#include "src/promo/VelmoriaManagers.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The game's templates, a more-games panel made anew from them, and a still promotion manager whose promoted list
// the test fills itself.
class PromotionPanelFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        // These statics outlive an engine reset and would otherwise carry over from the test
        // before.
        parkgame::PromotMoreGamesList::_instance = nullptr;
        parkgame::PromotMoreGamesList::cachePreReadyToShow = false;
        parkgame::PromotMoreGamesList::minWaitForInit = 2;
        manager = engine::GameObject::Create("VelmoriaManagers")->AddComponent<parkgame::VelmoriaManagers>();
        manager->setEnabled(false);
        manager->promotFlag->enable_promote_other = true;
    }
    // Every call adds a new entry with the same id, so two calls give two entries that share the
    // id "1".
    void AddPromotedGame() {
        auto game = std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>();
        game->game_id = "1";
        game->name = "Bus Driver";
        manager->promotGames.push_back(game);
    }

    engine::Ref<parkgame::VelmoriaManagers> manager;
};

} // namespace testing_support
