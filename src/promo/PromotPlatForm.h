#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/promo/PromotPlatformType.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

// Knows the shapes of store links: reads the app or publisher id out of a link and rebuilds the link in the
// form the running platform opens (the store app, or the browser inside the development editor).
//
// Only links whose scheme is a store app's or https are ever opened: links also come from the promotion
// server, and an address of any other kind (a file, a script, an intent) is reported and refused.
class PromotPlatForm {
public:
    // The store's web address for app pages on Android; the developer pages live below it too.
    static constexpr std::string_view kAndroidStoreWebAddress = "https://play.google.com/store/apps/";
    static constexpr std::string_view kAndroidStoreAppStart = "market://";
    static constexpr std::string_view kIOSStoreWebAddress = "https://apps.apple.com/";
    static constexpr std::string_view kIOSStoreAppStart = "itms-apps://apps.apple.com/";

    // The link shapes of one platform.
    struct PromotUrlKeys {
        PromotPlatformType platformType = PromotPlatformType::Unknown;
        std::string appUrlIdHeader;
        std::string publisherUrlIdHeader;
        std::string publisherBrowerUrlNameHeader;
        std::string publisherAppStoreUrlNameHeader;
        std::string appStoreUrlStart;
        std::string browerUrlStart;

        // The record of the platform; null, with a message, for a platform without one.
        static const PromotUrlKeys* GetPromotUrlKeys(PromotPlatformType type);

        // Reads the id or name after the first header that matches. Without a match it fails and gives the
        // link itself as the id.
        bool GetTargetId(std::string_view url, bool& isApp, bool& isPublisherName, bool& isPublisherId,
                         std::string& id) const;
        // The link rebuilt for this platform; unchanged when no id can be read.
        std::string CheckTargetUrl(std::string_view url, bool requireBrowerUrl) const;
        // The same, in the browser form inside the development editor.
        std::string CheckTargetUrl(std::string_view url) const;
        // Everything after the last occurrence of the header, found without regard to case.
        static bool ContainHeaderAndTrim(std::string_view url, std::string_view header, std::string& id);
        std::string ToString() const;
    };

    // Converts the link for the running platform and opens it; true when a link was opened.
    static bool OpenMarketPage(std::string_view url);
    // Converts the link for the platform and opens it; the opened link, or empty when nothing was opened.
    static std::string OpenMarketPage(std::string_view url, PromotPlatformType type);
    static std::string CheckTargetUrl(std::string_view url, PromotPlatformType type);
    static std::string CheckTargetUrl(std::string_view url, PromotPlatformType type, bool requireBrowerUrl);
    // The id or name in the link, the link itself when no header matches, empty without a platform record.
    static std::string GetTargetId(std::string_view url, PromotPlatformType type);
    // The cross-promotion manager's platform, or the detected one while there is no manager.
    static PromotPlatformType GetTargetPromotPlatform();
    // Whether the game of the record is installed on the device; only Android can tell.
    static bool IsInstalled(const PromotResponseBodyGameInfoAndResource& game);
    // Fills the link shapes of the platforms.
    static void CheckPlatformUrlKeys();
    // The link's scheme is that of a store app or https.
    static bool IsOpenableUrl(std::string_view url);

private:
    static const std::vector<PromotUrlKeys>& urlKeys();
};

} // namespace parkgame
