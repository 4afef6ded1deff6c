/*
 * Picks the SDK banner size; anything other than Banner gets the smart size.
 */
#include "src/services/BannerShowOptions.h"

namespace parkgame {

ads::BannerSize BannerShowOptions::GetBannerSize() const {
    return Size == PromotBannerType::Banner ? ads::BannerSize::Banner() : ads::BannerSize::Smart();
}

} // namespace parkgame
