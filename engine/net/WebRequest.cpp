/*
 * Runs web requests on one background thread with libcurl and brings their results back to the
 * main thread. A WebRequest gathers its settings in a Transfer shared with the worker; Send queues
 * it, the worker's loop runs it and puts it on a finished list, and DeliverFinished, registered
 * for the start of a frame, moves the result into the request. Settings must be made before Send,
 * since the worker reads them without a lock. Aborting ends the request at once on the caller's
 * side, while the worker drops its transfer a little later.
 */
#include "engine/net/WebRequest.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"

namespace engine {

namespace detail {

// One request as the worker sees it. The worker writes the result fields and then hands the transfer
// over under the lock; the main thread reads them only after taking it back.
struct Transfer {
    std::string url;
    bool post = false;
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
    int timeoutSeconds = 0;
    std::string downloadFile;

    std::atomic<bool> abortRequested{false};
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> expected{0};

    long status = 0;
    std::vector<std::uint8_t> data;
    std::string error;
    std::FILE* file = nullptr;
    bool fileFailed = false;

    // Main thread only.
    WebRequest* owner = nullptr;
};

} // namespace detail

namespace {

using detail::Transfer;

constexpr long kFirstErrorStatus = 400;
constexpr int kPollMilliseconds = 100;

// A download grows under this name, so that the final path isn't given a half-written file.
std::string PartialPath(const std::string& path) {
    return path + ".partial";
}

// Returning less than length makes libcurl stop with CURLE_WRITE_ERROR; fileFailed then lets
// ErrorText name the download file as the cause.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    if (transfer.file != nullptr) {
        if (std::fwrite(data, 1, length, transfer.file) != length) {
            transfer.fileFailed = true;
            return 0;
        }
    } else {
        transfer.data.insert(transfer.data.end(), data, data + length);
    }
    transfer.received += length;
    return length;
}

// libcurl passes a total of 0 while the size is unknown, and expected then stays as it was. A
// nonzero return makes it stop with CURLE_ABORTED_BY_CALLBACK.
int Progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    if (total > 0) {
        transfer.expected = static_cast<std::uint64_t>(total);
    }
    return transfer.abortRequested ? 1 : 0;
}

// An empty result means success, and CloseFile relies on that to decide whether to keep a
// download. A completed exchange with status 404 still fails, as "HTTP 404"; a file URL has status
// 0 and so passes.
std::string ErrorText(CURLcode code, long status, const Transfer& transfer) {
    switch (code) {
    case CURLE_OK:
        return status >= kFirstErrorStatus ? "HTTP " + std::to_string(status) : std::string();
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Cannot connect to destination host";
    case CURLE_OPERATION_TIMEDOUT:
        return "Request timeout";
    case CURLE_PARTIAL_FILE:
        return "Truncated body: the reply ended after " + std::to_string(transfer.received.load()) + " of " +
               std::to_string(transfer.expected.load()) + " bytes";
    case CURLE_ABORTED_BY_CALLBACK:
        return "Request aborted";
    case CURLE_FILE_COULDNT_READ_FILE:
        return "Cannot read file";
    case CURLE_WRITE_ERROR:
        return transfer.fileFailed ? "Cannot write the download file" : "Write error";
    default:
        return curl_easy_strerror(code);
    }
}

// The one thread that runs every transfer through a multi handle.
class Worker {
public:
    static Worker& Get() {
        static Worker worker;
        return worker;
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            adding_.push_back(std::move(transfer));
            ++inFlight_;
        }
        Wake();
    }

    // The first call starts the thread. If multi_ is still null after that, the loop hasn't
    // published it yet and will look at adding_ in its first pass, so no wakeup is needed.
    void Wake() {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Loop(); });
        } else if (multi_ != nullptr) {
            curl_multi_wakeup(multi_);
        }
    }

    // An empty deque still allocates: frames without finished transfers must not make one.
    bool hasFinished() {
        std::lock_guard lock(mutex_);
        return !finished_.empty();
    }

    std::deque<std::shared_ptr<Transfer>> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::deque<std::shared_ptr<Transfer>> finished;
        finished.swap(finished_);
        return finished;
    }

    std::size_t inFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    // The lock must be released before join, because the loop needs it to see stopping_ and to
    // clear multi_.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (multi_ != nullptr) {
                curl_multi_wakeup(multi_);
            }
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    Worker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    // Owns the multi handle and the running map; other threads touch the handle just to wake it.
    // Each pass takes in new transfers, drives them all, collects the finished ones, drops the
    // aborted ones and then sleeps.
    void Loop() {
        CURLM* multi = curl_multi_init();
        {
            std::lock_guard lock(mutex_);
            multi_ = multi;
        }
        std::map<CURL*, std::shared_ptr<Transfer>> running;
        while (true) {
            std::deque<std::shared_ptr<Transfer>> adding;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    break;
                }
                adding.swap(adding_);
            }
            for (std::shared_ptr<Transfer>& transfer : adding) {
                Start(multi, running, std::move(transfer));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            // Collecting first lets a transfer that has already completed keep its real result
            // even if an abort arrived meanwhile.
            Collect(multi, running);
            AbortRequested(multi, running);
            // Returns early on network activity or a wakeup, and otherwise after 100 ms, so an
            // abort is noticed even without a wakeup.
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        {
            // Cleared under the lock before the cleanup, so that Wake can't use a handle that is
            // gone.
            std::lock_guard lock(mutex_);
            multi_ = nullptr;
        }
        curl_multi_cleanup(multi);
    }

    void Start(CURLM* multi, std::map<CURL*, std::shared_ptr<Transfer>>& running, std::shared_ptr<Transfer> transfer) {
        if (!transfer->downloadFile.empty()) {
            std::filesystem::path path(transfer->downloadFile);
            std::error_code ignored;
            if (path.has_parent_path()) {
                std::filesystem::create_directories(path.parent_path(), ignored);
            }
            transfer->file = std::fopen(PartialPath(transfer->downloadFile).c_str(), "wb");
            if (transfer->file == nullptr) {
                transfer->error = "Cannot write the download file";
                Finished(std::move(transfer));
                return;
            }
        }
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // libcurl's timeouts must not use signals in a program with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        // These plain pointers, and the body pointer below, whose bytes libcurl doesn't copy, stay
        // valid because running holds the transfer until Release.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (transfer->timeoutSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(transfer->timeoutSeconds));
        }
        if (transfer->post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        }
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : transfer->headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        if (headers != nullptr) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        // libcurl uses the list during the transfer, so it is kept here until Release frees it.
        headers_[easy] = headers;
        running[easy] = std::move(transfer);
        curl_multi_add_handle(multi, easy);
    }

    void Collect(CURLM* multi, std::map<CURL*, std::shared_ptr<Transfer>>& running) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            // The local shared pointer keeps the transfer alive once Release drops it from
            // running. The status and result are read before Release, because removing the handle
            // invalidates message.
            std::shared_ptr<Transfer> transfer = running[easy];
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->status = status;
            transfer->error = ErrorText(message->data.result, status, *transfer);
            Release(multi, running, easy);
            Finished(std::move(transfer));
        }
    }

    void AbortRequested(CURLM* multi, std::map<CURL*, std::shared_ptr<Transfer>>& running) {
        for (auto each = running.begin(); each != running.end();) {
            // Release erases the current entry, so the next iterator is taken first; the others in
            // a std::map stay valid.
            auto next = std::next(each);
            if (each->second->abortRequested) {
                std::shared_ptr<Transfer> transfer = each->second;
                transfer->error = "Request aborted";
                Release(multi, running, each->first);
                Finished(std::move(transfer));
            }
            each = next;
        }
    }

    void Release(CURLM* multi, std::map<CURL*, std::shared_ptr<Transfer>>& running, CURL* easy) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers_[easy]);
        headers_.erase(easy);
        running.erase(easy);
    }

    // The file is closed before the push, since CloseFile can still set the error and the main
    // thread may read the transfer as soon as it is in finished_. Doing it outside the lock also
    // keeps disk work from blocking callers.
    void Finished(std::shared_ptr<Transfer> transfer) {
        CloseFile(*transfer);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(transfer));
        --inFlight_;
    }

    // fclose can fail while flushing, so success is decided after it. Without an error the partial
    // file is renamed to the final path; with one it is removed, and an earlier file at the final
    // path stays as it was.
    static void CloseFile(Transfer& transfer) {
        if (transfer.file == nullptr) {
            return;
        }
        bool closed = std::fclose(transfer.file) == 0;
        transfer.file = nullptr;
        std::error_code ignored;
        std::string partial = PartialPath(transfer.downloadFile);
        if (!closed && transfer.error.empty()) {
            transfer.error = "Cannot write the download file";
        }
        if (transfer.error.empty()) {
            std::filesystem::rename(partial, transfer.downloadFile, ignored);
            if (ignored) {
                transfer.error = "Cannot write the download file";
            }
        }
        if (!transfer.error.empty()) {
            std::filesystem::remove(partial, ignored);
        }
    }

    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stopping_ = false;
    // Counts from Add until the worker lets go, so an aborted request is still included for a
    // short while.
    std::size_t inFlight_ = 0;
    std::deque<std::shared_ptr<Transfer>> adding_;
    std::deque<std::shared_ptr<Transfer>> finished_;
    // Touched by the worker thread alone, so it needs no lock.
    std::map<CURL*, curl_slist*> headers_;
};

// Requests sent and not yet handed over, for AbortAll.
std::vector<WebRequest*>& Pending() {
    static std::vector<WebRequest*> pending;
    return pending;
}

void Forget(WebRequest* request) {
    std::erase(Pending(), request);
}

SystemRegistration deliver(Stage::FrameStart, 0, &WebRequest::DeliverFinished);
SystemRegistration reset(Stage::Reset, 0, &WebRequest::AbortAll);

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<std::uint8_t> body) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->transfer_->post = true;
    request->transfer_->body = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string_view body) {
    return Post(std::move(url), std::vector<std::uint8_t>(body.begin(), body.end()));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)), transfer_(std::make_shared<detail::Transfer>()) {
    transfer_->url = url_;
}

// Abort takes a request still under way out of Pending and clears owner, so neither is left
// pointing at a dead object. The worker may still hold the transfer, which it shares.
WebRequest::~WebRequest() {
    Abort();
    transfer_->owner = nullptr;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    transfer_->headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::setTimeout(int seconds) {
    transfer_->timeoutSeconds = seconds;
}

void WebRequest::setDownloadFile(std::string path) {
    transfer_->downloadFile = std::move(path);
}

void WebRequest::Send() {
    if (sent_) {
        Debug::LogError("WebRequest.Send: " + url_ + " was already sent");
        return;
    }
    sent_ = true;
    transfer_->owner = this;
    Pending().push_back(this);
    Worker::Get().Add(transfer_);
}

// Finishes the request here without waiting for the worker. As owner is then null, DeliverFinished
// drops whatever the worker reports later. Does nothing before Send or once done.
void WebRequest::Abort() {
    if (!sent_ || done_) {
        return;
    }
    transfer_->abortRequested = true;
    Worker::Get().Wake();
    Finish(0, {}, "Request aborted");
}

// Gives 0 while the size is unknown and 1 once done, failed or not; 512 of 2048 bytes give 0.25.
float WebRequest::downloadProgress() const {
    if (done_) {
        return 1;
    }
    std::uint64_t expected = transfer_->expected;
    return expected == 0 ? 0.0f : static_cast<float>(transfer_->received) / static_cast<float>(expected);
}

std::uint64_t WebRequest::downloadedBytes() const {
    return transfer_->received;
}

void WebRequest::Finish(long status, std::vector<std::uint8_t> data, std::string error) {
    done_ = true;
    responseCode_ = status;
    data_ = std::move(data);
    error_ = std::move(error);
    transfer_->owner = nullptr;
    Forget(this);
}

// The condition holds once done_ is set, whether by delivery or by an abort. It keeps a plain
// pointer, so the request must outlive the wait.
void WebRequest::Awaiter::await_suspend(Coroutine::Handle handle) const {
    const WebRequest* awaited = request;
    detail::Suspend(handle, WaitState{WaitKind::Until, 0, 0, [awaited] { return awaited->done_; }});
}

void WebRequest::DeliverFinished() {
    if (!Worker::Get().hasFinished()) {
        return;
    }
    for (std::shared_ptr<detail::Transfer>& transfer : Worker::Get().TakeFinished()) {
        // The owner is null when the request was aborted or destroyed after sending.
        if (transfer->owner != nullptr) {
            transfer->owner->Finish(transfer->status, std::move(transfer->data), std::move(transfer->error));
        }
    }
}

void WebRequest::AbortAll() {
    // A copy, because each Abort erases its request from Pending through Finish.
    std::vector<WebRequest*> pending = Pending();
    for (WebRequest* request : pending) {
        request->Abort();
    }
}

std::size_t WebRequest::inFlightCount() {
    return Worker::Get().inFlight();
}

} // namespace engine
