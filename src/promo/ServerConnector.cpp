/*
 * Builds the requests to the promotion service, computes their signatures and holds the connection
 * settings. Each Request or Send method fills a body and hands it with an endpoint and callbacks
 * to `ConnectAPI`, directly or through `SendPromotEvent`, and returns the coroutine. `SignJson`
 * extends a url with a timestamp, a signature and the app key. The settings sit in one shared slot
 * that is loaded on first use and replaced as a whole.
 */
#include "src/promo/ServerConnector.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/JsonUtility.h"
#include "engine/platform/Application.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/platform/SystemInfo.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/Time.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

// Empty until settings are loaded or set, which is how `settings` knows that the file has still to
// be read. The static inside the function is created on the first call.
std::optional<ServerConnectorSettings>& Loaded() {
    static std::optional<ServerConnectorSettings> settings;
    return settings;
}

// The address given on the command line outlives a reload of the file.
std::string& AddressOverride() {
    static std::string address;
    return address;
}

std::string DefaultSettingsPath() {
    return engine::Application::dataPath() + "/promo/connector.json";
}

} // namespace

// The reference points into the shared slot, so a later load or set changes what it shows; copy
// whatever has to stay the same.
const ServerConnectorSettings& ServerConnector::settings() {
    if (!Loaded()) {
        LoadSettings(DefaultSettingsPath());
    }
    // `LoadSettings` fills the slot on every path, a missing file included, so there is a value to
    // return.
    return *Loaded();
}

void ServerConnector::LoadSettings(const std::string& path) {
    ServerConnectorSettings read;
    std::string error;
    if (!engine::Files::Exists(path)) {
        PromotDebug::LogError("ServerConnector: no settings file " + path + "; the defaults hold");
    } else if (!engine::JsonUtility::FromJson(engine::Files::ReadAllText(path), read, error)) {
        PromotDebug::LogError("ServerConnector: damaged settings file " + path + " (" + error + "); the defaults hold");
        // A failed parse may have filled some fields already; starting afresh avoids a mix of file
        // values and defaults.
        read = ServerConnectorSettings();
    }
    // Applied last, so the override wins over the file's address and over the default one.
    if (!AddressOverride().empty()) {
        read.address = AddressOverride();
    }
    Loaded() = std::move(read);
}

// Takes the settings as given, without laying the address override over them as `LoadSettings`
// does. Called before the first use, it also keeps the default file from being read.
void ServerConnector::SetSettings(ServerConnectorSettings settings) {
    Loaded() = std::move(settings);
}

void ServerConnector::SetAddress(std::string address) {
    AddressOverride() = address;
    // This may read the file for the first time. Working on a copy keeps the other settings while
    // the address is replaced.
    ServerConnectorSettings changed = settings();
    changed.address = std::move(address);
    Loaded() = std::move(changed);
}

PromotRequestBodyGameKey ServerConnector::GameKey(std::string bundle, PromotPlatformType platform) {
    // `Unknown` stands for the platform the game runs on, so callers can leave the detection to
    // this method.
    if (platform == PromotPlatformType::Unknown) {
        platform = VelmoriaManagers::DetectPromotPlayformType();
    }
    PromotRequestBodyGameKey key;
    key.bundle = std::move(bundle);
    // The platform travels as its enum number in text form: a value of 2 is sent as "2".
    key.platform = std::to_string(static_cast<int>(platform));
    return key;
}

engine::Coroutine ServerConnector::RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                                         Success<PromotResponseBodyPromotFlag> success, Fail fail) {
    // The last argument is the one in which the event methods pass `checkActioning`. It is on here
    // and for the paged list, and off for the promoted list and the resource list.
    return ConnectAPI<PromotResponseBodyPromotFlag>(getGamePromotFlagAPI, GameKey(std::move(bundle), platform),
                                                    std::move(success), std::move(fail), true);
}

engine::Coroutine ServerConnector::RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                                         Success<PromotResponseBodyOnPromotGames> success, Fail fail,
                                                         const std::vector<PromotResourceType>& types) {
    PromotRequestBodyResourceType body;
    // Assigns just the base part of the body, so bundle and platform are set and the fields added
    // by the derived type are left for the lines below.
    static_cast<PromotRequestBodyGameKey&>(body) = GameKey(std::move(bundle), platform);
    body.resource_type = JsonCustom::EnumIntToString(types);
    return ConnectAPI<PromotResponseBodyOnPromotGames>(getPromotGameListAPI, std::move(body), std::move(success),
                                                       std::move(fail), false);
}

engine::Coroutine ServerConnector::RequestUnPromotGameList(std::string bundle, PromotPlatformType platform,
                                                           int pageIndex,
                                                           Success<PromotResponseBodyUnPromotGames> success, Fail fail,
                                                           const std::vector<PromotResourceType>& types) {
    PromotRequestBodyResourceTypeAndPage body;
    static_cast<PromotRequestBodyGameKey&>(body) = GameKey(std::move(bundle), platform);
    body.resource_type = JsonCustom::EnumIntToString(types);
    body.page = std::to_string(pageIndex);
    return ConnectAPI<PromotResponseBodyUnPromotGames>(getUnPromotGameListAPI, std::move(body), std::move(success),
                                                       std::move(fail), true);
}

engine::Coroutine ServerConnector::RequestGamePromotResources(Success<PromotResponseBodyAdditionPromotGames> success,
                                                              Fail fail,
                                                              std::vector<PromotRequestBodyGameResource> games) {
    // This body carries no game key of its own; the entries of the list say which games are meant.
    PromotRequestBodyGameResourceList body;
    body.game_ids = std::move(games);
    return ConnectAPI<PromotResponseBodyAdditionPromotGames>(getGameResourceListAPI, std::move(body),
                                                             std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                                      Success<PromotResponseBodyMessage> success, Fail fail,
                                                      bool checkActioning) {
    return SendPromotEvent(sendGameStartEventApi, std::move(bundle), platform, std::move(success), std::move(fail),
                           checkActioning);
}

engine::Coroutine ServerConnector::SendClickEvenst(Success<PromotResponseBodyMessage> success, Fail fail,
                                                   bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids) {
    return SendPromotEvent(sendResourceClickEventApi, std::move(success), std::move(fail), checkActioning,
                           std::move(ids));
}

engine::Coroutine ServerConnector::SendDisplayedEvenst(Success<PromotResponseBodyMessage> success, Fail fail,
                                                       bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids) {
    return SendPromotEvent(sendResourceDisplayedEventApi, std::move(success), std::move(fail), checkActioning,
                           std::move(ids));
}

// This overload reports about a game as a whole, by bundle, platform and device. The other one
// reports about a list of promotion ids and sends no game key.
engine::Coroutine ServerConnector::SendPromotEvent(std::string_view api, std::string bundle,
                                                   PromotPlatformType platform,
                                                   Success<PromotResponseBodyMessage> success, Fail fail,
                                                   bool checkActioning) {
    PromotEventBodyClientDevice body;
    static_cast<PromotRequestBodyGameKey&>(body) = GameKey(std::move(bundle), platform);
    body.device_id = engine::SystemInfo::deviceUniqueIdentifier();
    return ConnectAPI<PromotResponseBodyMessage>(api, std::move(body), std::move(success), std::move(fail),
                                                 checkActioning);
}

engine::Coroutine ServerConnector::SendPromotEvent(std::string_view api, Success<PromotResponseBodyMessage> success,
                                                   Fail fail, bool checkActioning,
                                                   std::vector<PromotEventBodyPromotIDs> ids) {
    PromotEventBodyDeviceAndPromotIds body;
    body.device_id = engine::SystemInfo::deviceUniqueIdentifier();
    body.info = std::move(ids);
    return ConnectAPI<PromotResponseBodyMessage>(api, std::move(body), std::move(success), std::move(fail),
                                                 checkActioning);
}

// The url must not have a query yet, because the parameters are added behind a question mark. The
// same timestamp goes into the signature and the query, since the signature can be recomputed only
// with the value that was signed.
void ServerConnector::SignJson(std::string& url, const std::string& json) {
    std::string timeStamp = GetTimeStamp();
    std::string sign = GetSign(json, timeStamp);
    url += "?timestamp=" + timeStamp + "&sign=" + sign + "&appkey=" + settings().appKey;
}

std::string ServerConnector::GetTimeStamp() {
    // Kept as the server expects it: a 32-bit value, saturated, so every date after January 1970 gives the
    // same stamp.
    std::int64_t milliseconds = engine::Calendar::MillisecondsSince1970();
    // For example, 1000 stays 1000, while 3000000000 becomes 2147483647. The template argument is
    // spelled out because the limits are of type int and deduction would fail.
    std::int64_t clamped = std::clamp<std::int64_t>(milliseconds, INT_MIN, INT_MAX);
    return std::to_string(clamped);
}

std::string ServerConnector::GetSign(std::string_view body, std::string_view timeStamp) {
    // The parts are joined without a separator. Their order does not affect the result, because
    // `GetSHA1` sorts the characters before hashing.
    return GetSHA1(std::string(body) + std::string(timeStamp) + settings().signingSecret());
}

// The digest is not that of the plain input: spaces are dropped and the characters sorted first,
// so "b a1" is hashed as "1ab". Whoever checks the signature has to prepare the text in the same
// way.
std::string ServerConnector::GetSHA1(std::string_view input) {
    // Sorting UTF-8 bytes would tear apart a character such as é, which takes two bytes there but
    // one unit in UTF-16.
    std::u16string units = engine::text::Utf8ToUtf16(input);
    // Removes the plain space alone; tabs and line breaks stay and count in the digest.
    std::erase(units, u' ');
    std::sort(units.begin(), units.end());
    std::string digest = engine::Digest::Sha1Hex(engine::text::Utf16ToUtf8(units));
    // A failure is logged and the empty digest is still returned, so the caller goes on with an
    // empty signature.
    if (digest.empty()) {
        PromotDebug::LogError("SHA1 Error: the digest could not be computed");
    }
    return digest;
}

// Keeps a standard exception thrown by a success callback from reaching the code that runs it; the
// error is logged with the url. Exceptions not derived from `std::exception` pass through.
void ServerConnector::CallSuccess(const std::string& url, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        PromotDebug::LogError("End Connect:" + url + " success callback Error:" + error.what());
    }
}

// `start` must come from `RealTime`, as the two readings are subtracted. Pass the url as it was
// before `SignJson`, or the signature and app key end up in the log.
void ServerConnector::LogUseTime(const std::string& unsignedUrl, double start) {
    PromotDebug::Log(unsignedUrl + " Use Time:" + engine::text::ToString(RealTime() - start));
}

double ServerConnector::RealTime() {
    return engine::Time::realtimeSinceStartup();
}

} // namespace parkgame
