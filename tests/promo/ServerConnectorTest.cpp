/*
 * Tests the client side of the promotion server protocol: how a request is signed and written, how
 * its reply is read, and what the caller is told when something goes wrong. Signing, bodies and
 * records are checked as plain functions against fixed texts. The network tests start a request as
 * a coroutine on the fixture's host, run until a callback or state change arrives, and compare the
 * result with what the test server was told to do. Settings and the busy flag are static in
 * ServerConnector, so requests share them.
 */
#include "src/promo/ServerConnector.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using testing_support::PromoFixture;

// Digests computed apart from the code: blanks dropped, characters sorted by UTF-16 code unit, SHA-1.
TEST(ServerConnectorSigningTest, SignaturesMatchVectorsComputedElsewhere) {
    struct Case {
        std::string input;
        std::string digest;
    };
    // "c b a" loses its blanks and is sorted to "abc", so it shares that digest. The last input
    // sorts to Z, a, e acute, euro sign, by the code units 5A, 61, E9 and 20AC. Its literal is
    // split before the a because the hex escape would otherwise take that letter as another digit.
    for (const Case& each : std::vector<Case>{
             {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
             {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
             {"c b a", "a9993e364706816aba3e25717850c26c9cd0d89d"},
             {"Z\xC3\xA9\xE2\x82\xAC"
              "a",
              "c8a5421539b7f1a04ef7009afdefb9baed8b5f87"},
         }) {
        SCOPED_TRACE(each.input);
        EXPECT_EQ(ServerConnector::GetSHA1(each.input), each.digest);
        // The test server's Sign has to give the same digest, since the server judges the
        // signatures that the client sends.
        EXPECT_EQ(promoserver::PromoServer::Sign(each.input, "", ""), each.digest);
    }
    // GetSign takes neither key nor secret as an argument, so both have to be set before it is
    // called. The signatures expected below hold for this pair.
    ServerConnectorSettings settings;
    settings.appKey = "5a25f5a82b0473fb09160cc0ffb1050d";
    settings.appSecretId = "db1ec47be679aa6f6bca0049dcaa1105";
    ServerConnector::SetSettings(settings);
    // The timestamp must be constant here: one that followed the clock would change the signed URL
    // below from run to run.
    EXPECT_EQ(ServerConnector::GetTimeStamp(), "2147483647");
    std::string body = R"({"bundle":"com.orvane.parkgame","platform":"0"})";
    EXPECT_EQ(ServerConnector::GetSign(body, "2147483647"), "219e52d439f62249b458b07e60016f5976f55f6d");
    // Key order and blanks inside values do not change the signature.
    EXPECT_EQ(ServerConnector::GetSign(R"({"platform":"0","bundle":"com.orvane.park game"})", "2147483647"),
              ServerConnector::GetSign(body, "2147483647"));

    std::string url = "http://127.0.0.1:1/game/promote/enable";
    // SignJson changes the URL in place, adding the timestamp, the body's signature and the key in
    // that order. The secret does not appear in the result.
    ServerConnector::SignJson(url, body);
    EXPECT_EQ(url, "http://127.0.0.1:1/game/promote/enable?timestamp=2147483647"
                   "&sign=219e52d439f62249b458b07e60016f5976f55f6d&appkey=5a25f5a82b0473fb09160cc0ffb1050d");
}

TEST(ServerConnectorBodiesTest, EachRecordPostsItsFieldsAsDecimalTexts) {
    PromotRequestBodyResourceTypeAndPage page;
    page.bundle = "b";
    page.platform = "1";
    // The types are sent as texts of their numbers in the order given, not sorted, so ShortVideo
    // and Icon become "4" and "0".
    page.resource_type = JsonCustom::EnumIntToString({PromotResourceType::ShortVideo, PromotResourceType::Icon});
    page.page = "2";
    PromotRequestBodyGameResourceList resources;
    // Game 102 has no types, which must be written as an empty array rather than left out.
    resources.game_ids = {{"101", {"0", "3"}}, {"102", {}}};
    PromotEventBodyClientDevice start;
    start.bundle = "b";
    start.platform = "0";
    start.device_id = "d";
    PromotEventBodyDeviceAndPromotIds clicks;
    clicks.device_id = "d";
    clicks.info = {{"101", {"11", "12"}}};
    // Whole strings are compared, so the order of the fields and the absence of blanks count as
    // much as the values.
    EXPECT_EQ(JsonCustom::ToJson(page), R"({"bundle":"b","platform":"1","resource_type":["4","0"],"page":"2"})");
    EXPECT_EQ(JsonCustom::ToJson(resources),
              R"({"game_ids":[{"game_id":"101","resource_type":["0","3"]},{"game_id":"102","resource_type":[]}]})");
    EXPECT_EQ(JsonCustom::ToJson(start), R"({"bundle":"b","platform":"0","device_id":"d"})");
    EXPECT_EQ(JsonCustom::ToJson(clicks), R"({"device_id":"d","info":[{"game_id":"101","resource_ids":["11","12"]}]})");
}

TEST(ServerConnectorRecordsTest, GameRecordTextsAndCacheNames) {
    PromotResponseBodyGameInfoAndResource game;
    game.name = "Bus";
    // The rating is shown with one decimal, so 4.45 becomes 4.5. Of the install range below, the
    // text shows just the lower end, 100000.
    game.rating_value = 4.45;
    game.install = "100000 - 500000";
    game.rating_count = "12";
    PromotResponseBodyResourceInfo icon;
    icon.resource_id = "7";
    // The last dot decides: a.b.png keeps .png. A name without a dot, like clip below, is appended
    // whole, giving 4_9clip. In front stand the type's number and the resource id.
    icon.name = "a.b.png";
    PromotResponseBodyResourceInfo clip;
    clip.resource_id = "9";
    clip.resource_type = PromotResourceType::ShortVideo;
    clip.name = "clip";
    game.resources = {icon, clip};
    EXPECT_EQ(icon.GetCacheFileName(), "0_7.png");
    EXPECT_EQ(clip.GetCacheFileName(), "4_9clip");
    EXPECT_EQ(game.GetRatingValueShowString(), "(4.5)");
    EXPECT_EQ(game.GetInstallCountShowString(), "(100000)");
    EXPECT_EQ(game.GetRatingCountShowString(), "(12)");
    EXPECT_TRUE(game.IsFreeDownload());
    // The result points into game.resources, so it is valid no longer than that element stays in
    // place.
    EXPECT_EQ(game.GetResource(PromotResourceType::ShortVideo, true), &game.resources[1]);
    engine::LogCapture log;
    EXPECT_EQ(game.GetResource(PromotResourceType::FullScreenHouseAd, true), nullptr);
    EXPECT_TRUE(log.Contains("Bus Not Find Target Resource type FullScreenHouseAd"));
}

class ServerConnectorTest : public PromoFixture {
protected:
    // calls rises with either callback, so a test can wait for an answer without knowing which
    // kind will come, and can also tell that none came.
    struct Outcome {
        std::vector<std::string> failures;
        std::shared_ptr<PromotResponseBodyPromotFlag> flag;
        int calls = 0;
    };
    // The callbacks hold a reference to outcome, so the caller has to keep it alive until the
    // request has answered or has been stopped.
    void RequestFlag(Outcome& outcome) {
        Host()->StartCoroutine(ServerConnector::RequestGamePromotFlag(
            "com.orvane.parkgame", PromotPlatformType::Android,
            [&outcome](std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
                outcome.flag = std::move(reply);
                ++outcome.calls;
            },
            [&outcome](const std::string& text) {
                outcome.failures.push_back(text);
                ++outcome.calls;
            }));
    }
};

TEST_F(ServerConnectorTest, RepliesByServerFault) {
    struct Case {
        promoserver::Fault fault;
        std::string failure;
    };
    for (const Case& each : std::vector<Case>{
             {promoserver::Fault::None, ""},
             {promoserver::Fault::WrongSignature, R"( www.Text {"code":"2001","msg":"sign error"})"},
             {promoserver::Fault::NoJson, " www.Text <html>busy</html>"},
             {promoserver::Fault::OtherCode, R"( www.Text {"code":"1001","msg":"refused"})"},
             {promoserver::Fault::Http500, "www.Error:HTTP 500 www.Text Internal Server Error"},
         }) {
        SCOPED_TRACE(static_cast<int>(each.fault));
        server_->AddFault({std::string(ServerConnector::getGamePromotFlagAPI), each.fault});
        engine::LogCapture log;
        Outcome outcome;
        RequestFlag(outcome);
        ASSERT_TRUE(Until([&] { return outcome.calls > 0; }));
        EXPECT_FALSE(ServerConnector::inActioning());
        if (each.failure.empty()) {
            ASSERT_NE(outcome.flag, nullptr);
            EXPECT_TRUE(outcome.flag->enable_promote_other);
            EXPECT_EQ(outcome.flag->game_url, "https://play.google.com/store/apps/details?id=com.orvane.parkgame");
        } else {
            EXPECT_EQ(outcome.failures, std::vector<std::string>{each.failure});
        }
        // The parse error must be logged for the reply that is not JSON and must be absent for the
        // others, so the two conditions are compared.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "JsonTo PromotResponseBodyPromotFlag Error:<html>"),
                  each.fault == promoserver::Fault::NoJson);
    }
    // The client's signatures must be valid throughout, even where the fault made the server
    // answer "sign error".
    for (const promoserver::Received& received : server_->received()) {
        EXPECT_TRUE(received.signatureValid) << received.query;
    }
}

TEST_F(ServerConnectorTest, ATimedOutRequestFailsAndClearsTheBusyFlag) {
    // The current settings are copied and put back with one change, which keeps the other values
    // as the fixture left them.
    ServerConnectorSettings settings = ServerConnector::settings();
    settings.timeoutSeconds = 1;
    ServerConnector::SetSettings(settings);
    promoserver::FaultRule slow{std::string(ServerConnector::getGamePromotFlagAPI), promoserver::Fault::Slow};
    // The answer is held back for 1500 ms against a timeout of 1 s, so the client gives up first.
    slow.delayMilliseconds = 1500;
    server_->AddFault(slow);
    Outcome outcome;
    RequestFlag(outcome);
    ASSERT_TRUE(Until([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.failures, std::vector<std::string>{"www.Error:Request timeout www.Text "});
    EXPECT_FALSE(ServerConnector::inActioning());
}

TEST_F(ServerConnectorTest, ABusyRequestIsToldSoAndStillSent) {
    Outcome first;
    Outcome second;
    RequestFlag(first);
    RequestFlag(second);
    // The second request calls back twice: first with the notice that another is running, then
    // with its real reply. Waiting for more than one call keeps the test from ending at the
    // notice.
    ASSERT_TRUE(Until([&] { return first.calls > 0 && second.calls > 1; }));
    EXPECT_EQ(second.failures, std::vector<std::string>{"Wait For Last One Request"});
    EXPECT_NE(first.flag, nullptr);
    EXPECT_NE(second.flag, nullptr);
    EXPECT_EQ(server_->CountReceived(ServerConnector::getGamePromotFlagAPI), 2u);
}

TEST_F(ServerConnectorTest, AStoppedRequestCallsNothingAndClearsTheBusyFlag) {
    promoserver::FaultRule slow{std::string(ServerConnector::getGamePromotFlagAPI), promoserver::Fault::Slow};
    slow.delayMilliseconds = 500;
    server_->AddFault(slow);
    Outcome outcome;
    RequestFlag(outcome);
    // The stop has to hit a request that is under way, so the test first waits for the busy flag
    // to rise. The delay of 500 ms gives it time to do so before the reply.
    ASSERT_TRUE(Until([&] { return ServerConnector::inActioning(); }));
    Host()->StopAllCoroutines();
    EXPECT_FALSE(ServerConnector::inActioning());
    // The web request can outlast its coroutine. Waiting for it to end and then running five more
    // frames gives a late callback the chance to show itself.
    EXPECT_TRUE(Until([] { return engine::WebRequest::inFlightCount() == 0; }));
    engine::Engine::RunFrames(5);
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(ServerConnectorTest, ListRepliesAreFixed) {
    std::shared_ptr<PromotResponseBodyOnPromotGames> games;
    // Unknown goes out as platform "0". The failure callback is null, since this test waits for
    // the reply alone.
    Host()->StartCoroutine(ServerConnector::RequestPromotGameList(
        "b", PromotPlatformType::Unknown,
        [&games](std::shared_ptr<PromotResponseBodyOnPromotGames> reply) { games = std::move(reply); }, nullptr,
        {PromotResourceType::Icon}));
    ASSERT_TRUE(Until([&] { return games != nullptr; }));
    ASSERT_EQ(games->inner_games.size(), 3u);
    EXPECT_EQ(games->inner_games[0]->name, "Bus & Coach Driver");
    // The URL has to be absolute, starting with the server's address, and md5 must have 32
    // characters, the length of an MD5 digest in hex.
    EXPECT_EQ(games->inner_games[0]->resources[0].url, server_->address() + "/files/busdriver_icon.png");
    EXPECT_EQ(games->inner_games[0]->resources[0].md5.size(), 32u);
    EXPECT_NE(server_->received().back().body.find(R"("platform":"0","resource_type":["0"])"), std::string::npos);
}

} // namespace

namespace {

TEST(ServerConnectorSettingsTest, ADamagedSettingsFileIsReportedAndTheDefaultsHold) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "parkgame-connector-damaged.json";
    // The first text is no JSON at all; the second is well formed but has a word where a number
    // belongs. Both must end in the same report.
    for (const char* text : {"not json", R"({"timeoutSeconds": "soon"})"}) {
        SCOPED_TRACE(text);
        // The unnamed stream closes at the end of the statement, so the text is written before
        // LoadSettings opens the file. In the second round, opening it again replaces the first
        // text.
        std::ofstream(file) << text;
        engine::LogCapture log;
        // The address is set before loading, so the check below shows that a failed load leaves it
        // alone.
        parkgame::ServerConnector::SetAddress("http://127.0.0.1:9");
        parkgame::ServerConnector::LoadSettings(file.string());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged settings file"));
        EXPECT_EQ(parkgame::ServerConnector::settings().timeoutSeconds, 15);
        EXPECT_EQ(parkgame::ServerConnector::address(), "http://127.0.0.1:9");
    }
    std::filesystem::remove(file);
}

} // namespace
