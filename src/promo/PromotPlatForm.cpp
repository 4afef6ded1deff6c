/*
 * Turns a store link into the form that suits a platform and hands it to the engine to open. The
 * record for the platform comes from one shared table; GetTargetId cuts the app or publisher id
 * out of the link, and CheckTargetUrl joins that id to the start of a store app link or a web
 * link. OpenMarketPage tests the scheme only after this conversion, because a link that matches no
 * header comes through unchanged. IsInstalled uses the same parsing to get the Android package to
 * ask the device about.
 */
#include "src/promo/PromotPlatForm.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

// Must stay in lower case, since SchemeOf folds the scheme before it is compared with this.
constexpr std::string_view kHttpsScheme = "https";

std::string WithTime(std::string_view message) {
    return std::string(message) +
           " -> Time:" + engine::text::ToString(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

// Only ASCII letters are folded, so that positions in the folded text are positions in the link.
std::string FoldAscii(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char each) { return each >= 'A' && each <= 'Z' ? static_cast<char>(each - 'A' + 'a') : each; });
    return folded;
}

std::string SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    return colon == std::string_view::npos ? std::string() : FoldAscii(url.substr(0, colon));
}

} // namespace

// The table is built on the first call and never changes afterwards, so pointers to its records
// stay valid while the program runs.
const std::vector<PromotPlatForm::PromotUrlKeys>& PromotPlatForm::urlKeys() {
    // The values are positional and must follow the field order of PromotUrlKeys: app id,
    // publisher id, publisher name in the browser, publisher name in the store app, then the two
    // link starts. An empty header means that the platform has no such link shape.
    static const std::vector<PromotUrlKeys> keys = {
        {PromotPlatformType::Android, "details?id=", "dev?id=", "developer?id=", "search?q=pub:",
         std::string(kAndroidStoreAppStart), std::string(kAndroidStoreWebAddress)},
        {PromotPlatformType::IOS, "app/id", "developer/id", "", "", std::string(kIOSStoreAppStart),
         std::string(kIOSStoreWebAddress)},
    };
    return keys;
}

// Only Android and IOS have records, so Unknown and Android_TapTap give null and callers have to
// test for it.
const PromotPlatForm::PromotUrlKeys* PromotPlatForm::PromotUrlKeys::GetPromotUrlKeys(PromotPlatformType type) {
    const std::vector<PromotUrlKeys>& keys = urlKeys();
    auto found =
        std::find_if(keys.begin(), keys.end(), [type](const PromotUrlKeys& each) { return each.platformType == type; });
    if (found == keys.end()) {
        engine::Debug::Log(WithTime("Didn't find " + engine::EnumToString(type) + " url keys configure"));
        return nullptr;
    }
    return &*found;
}

// At most one of the three flags is set, and exactly one on success. The link must not be a view
// of id itself, because id is overwritten before the headers are tried.
bool PromotPlatForm::PromotUrlKeys::GetTargetId(std::string_view url, bool& isApp, bool& isPublisherName,
                                                bool& isPublisherId, std::string& id) const {
    isApp = isPublisherName = isPublisherId = false;
    id = std::string(url);
    if (url.empty()) {
        engine::Debug::LogError(WithTime("Empty appOrPublisherUrl"));
        return false;
    }
    // The tests run in a fixed order, app, publisher name, publisher id, and stop at the first
    // match. ContainHeaderAndTrim writes id only when it matches, so id belongs to the flag that
    // is set.
    isApp = ContainHeaderAndTrim(url, appUrlIdHeader, id);
    isPublisherName = !isApp && (ContainHeaderAndTrim(url, publisherBrowerUrlNameHeader, id) ||
                                 ContainHeaderAndTrim(url, publisherAppStoreUrlNameHeader, id));
    isPublisherId = !isApp && !isPublisherName && ContainHeaderAndTrim(url, publisherUrlIdHeader, id);
    if (isApp || isPublisherName || isPublisherId) {
        return true;
    }
    engine::Debug::Log(WithTime("Unknow Type Url:  " + std::string(url) + " --> with : " + ToString()));
    id = std::string(url);
    return false;
}

// Only the part from the header on survives; whatever stood before it is replaced by the start of
// the chosen form. On Android "details?id=abc" becomes the store app start, "details?id=" and
// "abc", or the same behind the web address when the browser form is required.
std::string PromotPlatForm::PromotUrlKeys::CheckTargetUrl(std::string_view url, bool requireBrowerUrl) const {
    bool isApp = false;
    bool isPublisherName = false;
    bool isPublisherId = false;
    std::string id;
    if (!GetTargetId(url, isApp, isPublisherName, isPublisherId, id)) {
        return std::string(url);
    }
    // An Android publisher id gets the web address even when the browser form was not asked for:
    // "dev?id=42" is never joined to the store app start. Publisher names do have a store app form
    // and follow the flag.
    bool browser = requireBrowerUrl || (isPublisherId && platformType == PromotPlatformType::Android);
    const std::string& start = browser ? browerUrlStart : appStoreUrlStart;
    if (isApp) {
        return start + appUrlIdHeader + id;
    }
    if (isPublisherId) {
        return start + publisherUrlIdHeader + id;
    }
    // Only a publisher name is left here. Its header differs between the two forms, on Android
    // "developer?id=" for the browser and "search?q=pub:" for the store app, so a name read from
    // one form can be written in the other.
    return start + (browser ? publisherBrowerUrlNameHeader : publisherAppStoreUrlNameHeader) + id;
}

std::string PromotPlatForm::PromotUrlKeys::CheckTargetUrl(std::string_view url) const {
    return CheckTargetUrl(url, engine::Application::isEditor());
}

bool PromotPlatForm::PromotUrlKeys::ContainHeaderAndTrim(std::string_view url, std::string_view header,
                                                         std::string& id) {
    // An empty header would be found at the end of any link, so without this test the unused IOS
    // name headers would match everything.
    if (header.empty()) {
        return false;
    }
    // The search runs on folded copies, but the id is cut from the original link and keeps its
    // case: in "DETAILS?ID=Com.A" the header is found at 0, and the text from position 11 on gives
    // "Com.A". A link that ends with the header matches with an empty id.
    std::size_t at = FoldAscii(url).rfind(FoldAscii(header));
    if (at == std::string::npos) {
        return false;
    }
    id = std::string(url.substr(at + header.size()));
    return true;
}

std::string PromotPlatForm::PromotUrlKeys::ToString() const {
    return engine::text::Format("[{0}, {1}, {2}, {3}, {4}]", engine::EnumToString(platformType), appUrlIdHeader,
                                publisherUrlIdHeader, publisherAppStoreUrlNameHeader, appStoreUrlStart);
}

bool PromotPlatForm::OpenMarketPage(std::string_view url) {
    return !OpenMarketPage(url, GetTargetPromotPlatform()).empty();
}

std::string PromotPlatForm::OpenMarketPage(std::string_view url, PromotPlatformType type) {
    std::string target = CheckTargetUrl(url, type);
    // Only an empty link gives an empty target, since a rebuilt link contains at least its start
    // and header.
    if (target.empty()) {
        return target;
    }
    // The converted link is tested, not the one passed in, because it is the one that will be
    // opened. A link without a known header or a platform record arrives here as it came.
    if (!IsOpenableUrl(target)) {
        engine::Debug::LogError(WithTime("Refused to open \"" + target + "\": only store and https links open"));
        return {};
    }
    engine::Application::OpenURL(target);
    return target;
}

std::string PromotPlatForm::CheckTargetUrl(std::string_view url, PromotPlatformType type) {
    return CheckTargetUrl(url, type, engine::Application::isEditor());
}

std::string PromotPlatForm::CheckTargetUrl(std::string_view url, PromotPlatformType type, bool requireBrowerUrl) {
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(type);
    return keys == nullptr ? std::string(url) : keys->CheckTargetUrl(url, requireBrowerUrl);
}

std::string PromotPlatForm::GetTargetId(std::string_view url, PromotPlatformType type) {
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(type);
    if (keys == nullptr) {
        return {};
    }
    bool isApp = false;
    bool isPublisherName = false;
    bool isPublisherId = false;
    std::string id;
    // The result can be ignored, because after a failed match id holds the link itself, which is
    // what this method promises to return.
    keys->GetTargetId(url, isApp, isPublisherName, isPublisherId, id);
    return id;
}

PromotPlatformType PromotPlatForm::GetTargetPromotPlatform() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr ? manager->platform() : VelmoriaManagers::DetectPromotPlayformType();
}

bool PromotPlatForm::IsInstalled(const PromotResponseBodyGameInfoAndResource& game) {
    if (GetTargetPromotPlatform() != PromotPlatformType::Android) {
        return false;
    }
    // Empty when the game has no link or when nothing follows the header. A link without a known
    // header comes back whole and is then used as the package name.
    std::string package = GetTargetId(game.url, PromotPlatformType::Android);
    if (package.empty()) {
        engine::Debug::LogError(WithTime("Empty Bundle"));
        return false;
    }
    if (!engine::Application::IsAppInstalled(package)) {
        return false;
    }
    engine::Debug::Log(WithTime(package + " has Installed"));
    return true;
}

void PromotPlatForm::CheckPlatformUrlKeys() {
    // The call is enough to build the table ahead of its first real use; repeating it changes
    // nothing.
    urlKeys();
}

bool PromotPlatForm::IsOpenableUrl(std::string_view url) {
    std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    if (scheme == kHttpsScheme) {
        return true;
    }
    const std::vector<PromotUrlKeys>& keys = urlKeys();
    // The schemes of the store apps come from the table, so a new record also makes its scheme
    // openable. The running platform plays no part: "market" and "itms-apps" are accepted
    // everywhere.
    return std::any_of(keys.begin(), keys.end(),
                       [&scheme](const PromotUrlKeys& each) { return SchemeOf(each.appStoreUrlStart) == scheme; });
}

} // namespace parkgame
