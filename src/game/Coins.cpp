/*
 * Rewrites a label from the current balance on a timer, so code that changes the coins need not
 * notify it.
 */
#include "src/game/Coins.h"

#include <string>

#include "src/game/Main.h"

namespace parkgame {

void Coins::Describe(engine::TypeBuilder<Coins>& t) {
    t.field("text", &Coins::text).op("FreashCoins", &Coins::FreashCoins);
}

void Coins::Start() {
    // The string names the op registered in Describe.
    InvokeRepeating("FreashCoins", 0.01f, 0.5f);
}

void Coins::FreashCoins() {
    if (text) {
        text->setText(std::to_string(Main::Sington()->GetUserData()->money()));
    }
}

} // namespace parkgame
