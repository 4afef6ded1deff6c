#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/time/Coroutine.h"
#include "src/promo/JsonCustom.h"
#include "src/promo/PromotPlatformType.h"
#include "src/promo/PromotRequestBodies.h"
#include "src/promo/PromotResourceType.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

// Where the promotion server is and how requests to it are signed. Read from data/promo/connector.json,
// which the local promotion server reads too; the signing secret is the app secret id followed by the app
// key and is never written anywhere.
struct ServerConnectorSettings {
    std::string address = "http://127.0.0.1:8090";
    std::string appKey;
    std::string appSecretId;
    // A request still unanswered after this long fails.
    int timeoutSeconds = 15;

    std::string signingSecret() const { return appSecretId + appKey; }

    template <class Builder> static void Describe(Builder& b) {
        b.field("address", &ServerConnectorSettings::address)
            .field("appKey", &ServerConnectorSettings::appKey)
            .field("appSecretId", &ServerConnectorSettings::appSecretId)
            .field("timeoutSeconds", &ServerConnectorSettings::timeoutSeconds);
    }
};

// The requests of the promotion client: each a POST of a JSON body to a path of the server, the URL signed
// with a time stamp, a signature and the app key, and a JSON reply read into a reply record. Each operation
// gives the task that talks to the server; nothing is sent until the caller runs it.
class ServerConnector {
public:
    template <class Reply> using Success = std::function<void(std::shared_ptr<Reply>)>;
    using Fail = std::function<void(const std::string&)>;

    static constexpr std::string_view getGamePromotFlagAPI = "/game/promote/enable";
    static constexpr std::string_view getPromotGameListAPI = "/game/promote/active/list";
    static constexpr std::string_view getUnPromotGameListAPI = "/game/promote/inactive/list";
    static constexpr std::string_view getGameResourceListAPI = "/game/resource/list";
    static constexpr std::string_view sendGameStartEventApi = "/statistic/game/start";
    static constexpr std::string_view sendResourceClickEventApi = "/statistic/resource/click";
    static constexpr std::string_view sendResourceDisplayedEventApi = "/statistic/resource/show";

    // The settings file is read on first use; a damaged or missing one is reported and leaves the defaults.
    static const ServerConnectorSettings& settings();
    static void LoadSettings(const std::string& path);
    static void SetSettings(ServerConnectorSettings settings);
    // Replaces the server address of the settings (the runner's --promo-server).
    static void SetAddress(std::string address);
    static const std::string& address() { return settings().address; }

    static bool inActioning() { return inActioning_; }
    static void setInActioning(bool value) { inActioning_ = value; }

    static engine::Coroutine RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                                   Success<PromotResponseBodyPromotFlag> success, Fail fail);
    static engine::Coroutine RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                                   Success<PromotResponseBodyOnPromotGames> success, Fail fail,
                                                   const std::vector<PromotResourceType>& types);
    static engine::Coroutine RequestUnPromotGameList(std::string bundle, PromotPlatformType platform, int pageIndex,
                                                     Success<PromotResponseBodyUnPromotGames> success, Fail fail,
                                                     const std::vector<PromotResourceType>& types);
    static engine::Coroutine RequestGamePromotResources(Success<PromotResponseBodyAdditionPromotGames> success,
                                                        Fail fail, std::vector<PromotRequestBodyGameResource> games);
    static engine::Coroutine SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                                Success<PromotResponseBodyMessage> success, Fail fail,
                                                bool checkActioning);
    static engine::Coroutine SendClickEvenst(Success<PromotResponseBodyMessage> success, Fail fail, bool checkActioning,
                                             std::vector<PromotEventBodyPromotIDs> ids);
    static engine::Coroutine SendDisplayedEvenst(Success<PromotResponseBodyMessage> success, Fail fail,
                                                 bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids);

    template <class Reply, class Body>
    static engine::Coroutine ConnectAPI(std::string_view api, Body body, Success<Reply> success, Fail fail,
                                        bool checkActioning) {
        return Connect<Reply>(address() + std::string(api), std::move(body), std::move(success), std::move(fail),
                              checkActioning);
    }

    template <class Reply, class Body>
    static engine::Coroutine Connect(std::string url, Body body, Success<Reply> success, Fail fail,
                                     bool checkActioning) {
        BusyMark busy{checkActioning};
        if (checkActioning) {
            if (inActioning_) {
                InvokeAction(fail, std::string(PromotDebug::WaitForLastOneRequest));
            }
            inActioning_ = true;
        }
        PromotDebug::Log("Start Connect:" + url);
        std::string unsignedUrl = url;
        std::string json = SignConnectUrl(url, body);
        double start = RealTime();
        PromotDebug::Log("Start Connect Body:" + json);
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Post(url, std::string_view(json));
        request->setTimeout(settings().timeoutSeconds);
        request->Send();
        co_await request;
        Complete<Reply>(*request, url, unsignedUrl, start, success, fail, checkActioning);
    }

    // The body's JSON text; the URL gets the signature query.
    template <class Body> static std::string SignConnectUrl(std::string& url, const Body& body) {
        std::string json = JsonCustom::ToJson(body);
        SignJson(url, json);
        return json;
    }
    static void SignJson(std::string& url, const std::string& json);
    static std::string GetTimeStamp();
    static std::string GetSign(std::string_view body, std::string_view timeStamp);
    // Blanks removed, the characters sorted by UTF-16 code unit, SHA-1 of their UTF-8 bytes in hex.
    static std::string GetSHA1(std::string_view input);

    template <class Callback, class... Value> static void InvokeAction(const Callback& callback, Value&&... value) {
        if (callback) {
            callback(std::forward<Value>(value)...);
        }
    }

private:
    // Clears the busy flag on every way out of a checked request, a stopped or failed one included.
    struct BusyMark {
        bool checked;
        ~BusyMark() {
            if (checked) {
                inActioning_ = false;
            }
        }
    };

    template <class Reply>
    static void Complete(const engine::WebRequest& request, const std::string& url, const std::string& unsignedUrl,
                         double start, const Success<Reply>& success, const Fail& fail, bool checkActioning) {
        try {
            std::string text = request.text();
            if (!request.error().empty()) {
                if (checkActioning) {
                    inActioning_ = false;
                }
                InvokeAction(fail, "www.Error:" + request.error() + " www.Text " + text);
                return;
            }
            PromotDebug::Log("url:" + url + " -> Result Text:" + text);
            bool parsed = false;
            std::shared_ptr<Reply> record = JsonCustom::ToObject<Reply>(text, parsed);
            if (checkActioning) {
                inActioning_ = false;
            }
            LogUseTime(unsignedUrl, start);
            if (!parsed || record == nullptr || record->code != "0000") {
                InvokeAction(fail, " www.Text " + text);
                return;
            }
            record->CheckAndFixNullError();
            CallSuccess(url, [&] { InvokeAction(success, record); });
        } catch (const std::exception& error) {
            PromotDebug::LogError("Connect " + url + ", Exception:" + error.what());
        }
    }
    static void CallSuccess(const std::string& url, const std::function<void()>& call);
    static void LogUseTime(const std::string& unsignedUrl, double start);
    static double RealTime();
    static PromotRequestBodyGameKey GameKey(std::string bundle, PromotPlatformType platform);
    static engine::Coroutine SendPromotEvent(std::string_view api, std::string bundle, PromotPlatformType platform,
                                             Success<PromotResponseBodyMessage> success, Fail fail,
                                             bool checkActioning);
    static engine::Coroutine SendPromotEvent(std::string_view api, Success<PromotResponseBodyMessage> success,
                                             Fail fail, bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids);

    static inline bool inActioning_ = false;
};

} // namespace parkgame
