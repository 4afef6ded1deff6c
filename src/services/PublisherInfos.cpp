/*
 * Picks the publisher's store link from the configured data and hands it, like the social links,
 * to PromotPlatForm to open.
 */
#include "src/services/PublisherInfos.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Url.h"
#include "src/promo/PromotPlatForm.h"

namespace parkgame {

namespace {

// The store's web page of a developer, whose query key "id" takes the developer's id.
constexpr const char* kDeveloperPagePath = "dev?id=";

} // namespace

std::string PublisherInfos::GetPublisherPageUrl() const {
    // A configured link is returned exactly as written, without escaping, and wins over the id and
    // the name.
    if (!publisherMarkDetailUrl.empty()) {
        return publisherMarkDetailUrl;
    }
    if (AndroidPublisherID.empty()) {
        return kStoreSearchStart + engine::text::EscapeDataString(AndroidPublisherName);
    }
    return std::string(PromotPlatForm::kAndroidStoreWebAddress) + kDeveloperPagePath +
           engine::text::EscapeDataString(AndroidPublisherID);
}

void PublisherInfos::GoToPublisherPage() {
    std::string url = GetPublisherPageUrl();
    engine::Debug::Log("Publisher Page:" + url);
    PromotPlatForm::OpenMarketPage(url);
}

void PublisherInfos::OpenFacebookWebsite() {
    PromotPlatForm::OpenLink(facebookWebsiteLink);
}

void PublisherInfos::OpenTwitterWebsite() {
    PromotPlatForm::OpenLink(twitterWebsiteLink);
}

} // namespace parkgame
