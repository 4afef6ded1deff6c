#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "src/ui/widget/WidgetPushData.h"

namespace parkgame {

// Closes the whole stack into a cache that outlives the scene, and opens it again on the next press
// (or on a back press in a scene with an empty stack).
class WidgetPopAndCacheButton : public engine::Behaviour {
    ENGINE_COMPONENT(WidgetPopAndCacheButton, engine::Behaviour)
public:
    // The cached panels from the bottom of the stack to the top.
    static inline std::vector<Orvane::Widget::WidgetPushData> cacheWidgets;
    engine::Ref<engine::Button> button;

    static void Describe(engine::TypeBuilder<WidgetPopAndCacheButton>& t);

    void OnButtonClick();
    static int cacheWidgetCount() { return static_cast<int>(cacheWidgets.size()); }
    static void CacheWidgets();
    // Whether there are cached panels and no open ones; with `pushCache` the cache is pushed anyway.
    static bool CheckPushCacheWidgets(bool pushCache);
    // Pushes the cache on the scene's manager and empties it; without a manager it is kept.
    static void PushCacheWidgets();

    void Start() override;
};

} // namespace parkgame
