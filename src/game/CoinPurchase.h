#pragma once

#include <functional>
#include <string_view>

namespace parkgame {

// Pays `price` coins and runs `purchase` as one saved group, so that a restart finds both or neither; with too
// few coins nothing changes and `who` logs the refusal. Returns whether the purchase landed.
bool PayCoins(std::string_view who, int price, const std::function<void()>& purchase);

} // namespace parkgame
