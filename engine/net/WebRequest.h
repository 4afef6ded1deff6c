#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/Coroutine.h"

namespace engine {

namespace detail {
struct Transfer;
}

// A web request: GET or POST over http or https, or a read of a file:// address. Requests run on one worker
// thread, many at once, and never block a frame; a finished request is handed over at the start of the
// next frame (Stage::FrameStart), so a coroutine awaiting it resumes in that frame. A request that is
// destroyed unfinished (its awaiting coroutine stopped) is aborted.
//
// A finished request has its status, its reply bytes (also on an error) and an error text that is empty on
// success and otherwise names the cause: "Cannot connect to destination host", "Request timeout",
// "Truncated body: ...", "HTTP <status>" for a reply status of 400 or more, "Request aborted".
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<std::uint8_t> body);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string_view body);

    explicit WebRequest(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Before Send only.
    void SetRequestHeader(std::string name, std::string value);
    // Seconds; 0 waits as long as the reply takes.
    void setTimeout(int seconds);
    // The reply is written to this file instead of kept in memory; the file appears only when the whole
    // reply arrived.
    void setDownloadFile(std::string path);

    void Send();
    void Abort();

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::string text() const { return {data_.begin(), data_.end()}; }
    // 0 to 1 while the reply arrives (0 while its length is unknown); 1 once done.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;

    // co_await *request (or co_await request on its shared pointer) waits until it is done.
    struct Awaiter {
        const WebRequest* request;
        bool await_ready() const noexcept { return request->done_; }
        void await_suspend(Coroutine::Handle handle) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{this}; }

    // Requests handed over since the last frame; Stage::FrameStart calls it.
    static void DeliverFinished();
    // Aborts every request under way (Stage::Reset).
    static void AbortAll();
    static std::size_t inFlightCount();

private:
    friend struct detail::Transfer;
    void Finish(long status, std::vector<std::uint8_t> data, std::string error);

    std::string url_;
    std::shared_ptr<detail::Transfer> transfer_;
    bool sent_ = false;
    bool done_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::vector<std::uint8_t> data_;
};

inline WebRequest::Awaiter operator co_await(const std::shared_ptr<WebRequest>& request) {
    return WebRequest::Awaiter{request.get()};
}

} // namespace engine
