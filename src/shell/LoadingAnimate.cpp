/*
 * Registers the `loading` and `car` references by name in the type description.
 */
#include "src/shell/LoadingAnimate.h"

namespace parkgame {

void LoadingAnimate::Describe(engine::TypeBuilder<LoadingAnimate>& t) {
    t.field("loading", &LoadingAnimate::loading).field("car", &LoadingAnimate::car);
}

} // namespace parkgame
