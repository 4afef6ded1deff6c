/*
 * Runs web requests against a real HTTP server on its own thread and checks replies, errors,
 * downloads, aborts and awaiting coroutines. A request is made, set up and sent, and then engine
 * frames run until it reports that it is done. SetUp starts the server and makes a scratch folder
 * for each test, and TearDown takes both away.
 */
#include "engine/net/WebRequest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "tests/support/WaitFor.h"

namespace {

using engine::WebRequest;
using testing_support::RunFramesUntil;

// A server on a free loopback port with the replies the tests need.
class WebRequestTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        server_.Get("/hello",
                    [](const httplib::Request&, httplib::Response& reply) { reply.set_content("hi", "text/plain"); });
        // The reply joins the header and the body with a colon, so one comparison proves that both
        // arrived.
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(request.get_header_value("X-Tag") + ":" + request.body, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 404;
            reply.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& reply) {
            // Longer than the timeout of 1 set in the timeout test, and long enough for a request
            // to be aborted or dropped while it waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            reply.set_content("late", "text/plain");
        });
        server_.Get("/truncated", [](const httplib::Request&, httplib::Response& reply) {
            // Announces 100 bytes, writes 10 and returns false, which makes the server break off
            // the reply. The client is left with a body shorter than its stated length.
            reply.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("only ten b", 10);
                return false;
            });
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        // Each reply closes its connection, so that stopping the server waits for no idle one.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so the port is known here and Url can use it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be lost.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The port in the name keeps test runs going on side by side out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() / ("parkgame-net-" + std::to_string(port_));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The listening call returns only after the stop, so joining first would wait for ever.
        // The thread must be joined before the fixture goes, since destroying a joinable
        // std::thread ends the program.
        server_.stop();
        thread_.join();
        std::filesystem::remove_all(folder_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Sends the request itself, so headers, timeout and download file have to be set before this
    // is called.
    static bool Finish(const std::shared_ptr<WebRequest>& request) {
        request->Send();
        return RunFramesUntil([&] { return request->isDone(); });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::filesystem::path folder_;
};

TEST_F(WebRequestTest, RepliesAndTheirErrors) {
    struct Case {
        std::string path;
        long status;
        std::string text;
        std::string error;
    };
    // A 404 still delivers its page as text along with an error, and a broken-off body keeps its
    // status 200 and the ten bytes that came.
    for (const Case& each : std::vector<Case>{{"/hello", 200, "hi", ""},
                                              {"/missing", 404, "no such page", "HTTP 404"},
                                              {"/truncated", 200, "only ten b", "Truncated body"}}) {
        SCOPED_TRACE(each.path);
        auto request = WebRequest::Get(Url(each.path));
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->responseCode(), each.status);
        EXPECT_EQ(request->text(), each.text);
        if (each.error.empty()) {
            EXPECT_EQ(request->error(), "");
        } else {
            // Only a part of the message is compared, and the whole message is printed if that
            // part is not found.
            EXPECT_NE(request->error().find(each.error), std::string::npos) << request->error();
        }
    }
}

TEST_F(WebRequestTest, PostSendsHeadersAndBody) {
    auto request = WebRequest::Post(Url("/echo"), std::string_view("{\"a\":1}"));
    request->SetRequestHeader("X-Tag", "seven");
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->text(), "seven:{\"a\":1}");
}

TEST_F(WebRequestTest, NoConnectionAndTimeoutAreNamed) {
    // Port 1 is privileged and nothing here listens on it.
    auto refused = WebRequest::Get("http://127.0.0.1:1/");
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(refused->error(), "Cannot connect to destination host");

    auto slow = WebRequest::Get(Url("/slow"));
    slow->setTimeout(1);
    ASSERT_TRUE(Finish(slow));
    EXPECT_EQ(slow->error(), "Request timeout");
}

TEST_F(WebRequestTest, ManyAtOnceAndDownloadsToAFile) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Eight requests are sent before any frame runs, so they are under way together with the
    // download.
    for (int i = 0; i < 8; ++i) {
        requests.push_back(WebRequest::Get(Url("/hello")));
        requests.back()->Send();
    }
    // Nothing here creates "sub", so the download has to make the missing folder itself.
    std::string path = (folder_ / "sub" / "big.bin").string();
    auto download = WebRequest::Get(Url("/big"));
    download->setDownloadFile(path);
    download->Send();
    ASSERT_TRUE(RunFramesUntil([&] {
        return download->isDone() && std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
    }));
    for (auto& request : requests) {
        EXPECT_EQ(request->text(), "hi");
    }
    EXPECT_EQ(download->error(), "");
    EXPECT_FLOAT_EQ(download->downloadProgress(), 1);
    EXPECT_EQ(engine::Files::ReadAllBytes(path).size(), 200000u);
    // The finished file stands under its own name and no ".partial" file is left beside it.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(WebRequestTest, FileAddressesAreRead) {
    std::filesystem::path file = folder_ / "a.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // request reads it.
    std::ofstream(file) << "cached";
    auto request = WebRequest::Get("file://" + file.string());
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->text(), "cached");
    auto missing = WebRequest::Get("file://" + (folder_ / "none").string());
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing->error(), "Cannot read file");
}

TEST_F(WebRequestTest, AbortAndDestructionEndTheRequest) {
    auto request = WebRequest::Get(Url("/slow"));
    request->Send();
    request->Abort();
    // No frame runs between the abort and this check: an aborted request is done at once.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    {
        // The block holds the only handle the test has, and leaving it drops a request whose reply
        // is still to come. The in-flight count must still fall to 0.
        auto dropped = WebRequest::Get(Url("/slow"));
        dropped->Send();
    }
    EXPECT_TRUE(RunFramesUntil([] { return WebRequest::inFlightCount() == 0; }, 3000, 5));
}

// Awaits a request; records when it resumed.
class Fetcher : public engine::Behaviour {
    ENGINE_COMPONENT(Fetcher, engine::Behaviour)
public:
    std::string url;
    std::string result = "none";
    // The request lives in the coroutine's own frame, so the coroutine keeps it alive while it
    // waits. The result changes only after the await, so "none" means the coroutine never got that
    // far.
    engine::Coroutine Fetch() {
        auto request = WebRequest::Get(url);
        request->Send();
        co_await request;
        result = request->text();
    }
};

TEST_F(WebRequestTest, AwaitingCoroutinesResumeAndStoppedOnesAbort) {
    auto* fetcher = engine::GameObject::Create("fetch")->AddComponent<Fetcher>();
    fetcher->url = Url("/hello");
    fetcher->StartCoroutine(fetcher->Fetch());
    ASSERT_TRUE(RunFramesUntil([&] { return fetcher->result == "hi"; }));

    auto* stopped = engine::GameObject::Create("stop")->AddComponent<Fetcher>();
    stopped->url = Url("/slow");
    stopped->StartCoroutine(stopped->Fetch());
    // The reply takes 2.5 s, so after one frame the coroutine is still waiting when it is stopped.
    engine::Engine::RunFrames(1);
    stopped->StopAllCoroutines();
    EXPECT_TRUE(RunFramesUntil([] { return WebRequest::inFlightCount() == 0; }, 3000, 5));
    EXPECT_EQ(stopped->result, "none");
}

} // namespace
