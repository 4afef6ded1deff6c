/*
 * Compares the balance with the price, then takes the coins and runs the purchase inside one
 * preferences transaction.
 */
#include "src/game/CoinPurchase.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/prefs/PrefsTransaction.h"
#include "src/game/Main.h"

namespace parkgame {

bool PayCoins(std::string_view who, int price, const std::function<void()>& purchase) {
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    // An exact balance pays: 100 coins cover a price of 100 and leave 0, while 99 are refused.
    if (user->money() < price) {
        engine::Debug::Log(std::string(who) + ": " + std::to_string(user->money()) + " coins do not pay " +
                           std::to_string(price));
        return false;
    }
    return engine::PrefsTransaction::RunAndSave(std::string(who) + ": the purchase was undone: ", [&] {
        user->setMoney(user->money() - price);
        purchase();
    });
}

} // namespace parkgame
