/*
 * Decodes a video file with FFmpeg on a worker thread and hands the pictures to the main thread
 * through a small set of slots. The worker opens the file, then in each pass reads packets,
 * decodes them and fills a Free slot, blocking while there is none; TakeDue swaps a Ready slot's
 * pixels out and frees it. Slot states, the playback clock, pass numbers and status are shared
 * under mutex_, and changes the other thread may be waiting for are announced on changed_. Pass
 * numbers only grow, which is how a restart cuts the current pass short.
 */
#include "engine/video/backend/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

static_assert(sizeof(Color32) == 4, "a picture's pixels are copied as RGBA bytes");

// Pictures larger than this are refused, so that a file can't make the player ask for gigabytes.
constexpr std::int64_t largestPicture = 4096 * 4096;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The libraries' own log would print every complaint about a damaged file; the player reports them
// itself, once.
void QuietLibraries() {
    // A static's initialiser runs once, even when several decoders are built at the same time, and
    // the level it sets holds for the whole process.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
}

// FFmpeg polls this during blocking reads and abandons the read when it returns non-zero. It runs
// without the lock, so stopping_ has to be atomic; without this callback the destructor's join
// could last as long as a stuck read.
int Interrupt(void* stopping) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

} // namespace

// The worker's own state. It lives on the stack of Run, so it needs no lock and is released on the
// worker thread when Run returns.
struct VideoDecoder::Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Seconds per tick of the stream's time stamps.
    double timeBase = 0;
    // Seconds one picture lasts; 1/30 stays in force when the file gives no usable frame rate.
    double frameLength = 1.0 / 30;
    // The time stamp of the first picture, which plays at 0.
    std::int64_t origin = AV_NOPTS_VALUE;
    // Places a picture that comes without a stamp; cleared before each new pass.
    std::int64_t lastStamp = AV_NOPTS_VALUE;
    bool anyPicture = false;
    double passEnd = 0;
    // One converted picture, top row first, before Deliver flips it into a slot.
    std::vector<std::uint8_t> rgba;

    // These calls all accept null pointers, so a Decoding that OpenFile left half built is
    // released the same way.
    ~Decoding() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder(std::string path, bool looping) : looping_(looping) {
    QuietLibraries();
    worker_ = std::thread([this, path = std::move(path)]() mutable { Run(std::move(path)); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock although it is atomic: otherwise the worker could test its wait
        // condition, miss this change, and go to sleep just after the notification.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

VideoDecoder::Status VideoDecoder::status(double wait) {
    std::unique_lock lock(mutex_);
    if (wait > 0) {
        changed_.wait_for(lock, std::chrono::duration<double>(wait), [this] { return status_ != Status::Opening; });
    }
    return status_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

double VideoDecoder::decodedLength() const {
    std::lock_guard lock(mutex_);
    return decodedLength_;
}

// Each round looks for the newest due picture, frees the older ones, and waits only while a better
// one may still come. With pictures at 0.00, 0.04 and 0.08 and time 0.05, it takes 0.04, drops
// 0.00 and leaves 0.08 for later.
bool VideoDecoder::TakeDue(std::int64_t pass, double time, double wait, std::vector<Color32>& pixels,
                           std::int64_t& index) {
    std::unique_lock lock(mutex_);
    // The worker reads the clock when it has a picture; it never waits for the clock itself.
    clockPass_ = pass;
    clockTime_ = time;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(wait, 0.0));
    Picture* due = nullptr;
    bool timedOut = false;
    for (;;) {
        due = nullptr;
        for (Picture& picture : pictures_) {
            if (picture.state == Picture::State::Ready && picture.pass == pass && picture.start <= time &&
                (due == nullptr || picture.start > due->start)) {
                due = &picture;
            }
        }
        // Has to come before the wait: if stale pictures filled all the slots, the worker would
        // block in Deliver and the due picture could not arrive.
        DropBefore(pass, time, due);
        if (wait <= 0 || timedOut || status_ == Status::Failed || DueKnown(pass, time)) {
            break;
        }
        // A timeout does not leave the loop at once; one more search picks up a picture that
        // became ready at the last moment.
        timedOut = changed_.wait_until(lock, deadline) == std::cv_status::timeout;
    }
    if (due == nullptr) {
        return false;
    }
    // The caller's old buffer becomes the slot's next target. Deliver writes into it without
    // resizing, which is why it must already hold width × height entries.
    pixels.swap(due->pixels);
    index = due->index;
    due->state = Picture::State::Free;
    changed_.notify_all();
    return true;
}

void VideoDecoder::Restart(std::int64_t pass) {
    {
        std::lock_guard lock(mutex_);
        // The maximum keeps a request from moving backwards, so an older or repeated pass number
        // changes nothing. A higher one ends the waits in Deliver and WaitAtEnd.
        wantedPass_ = std::max(wantedPass_, pass);
    }
    changed_.notify_all();
}

// Relies on the worker delivering in playing order: once a Ready picture starts after `time`, no
// earlier one of that pass is still to come.
bool VideoDecoder::DueKnown(std::int64_t pass, double time) const {
    if (workerPass_ > pass || (workerPass_ == pass && workerAtEnd_)) {
        return true;
    }
    return std::any_of(pictures_.begin(), pictures_.end(), [&](const Picture& picture) {
        return picture.state == Picture::State::Ready &&
               (picture.pass > pass || (picture.pass == pass && picture.start > time));
    });
}

void VideoDecoder::DropBefore(std::int64_t pass, double time, Picture* keep) {
    bool dropped = false;
    for (Picture& picture : pictures_) {
        // A picture of an older pass is stale whatever its start, so after a restart the leftovers
        // go at the first TakeDue for the new pass.
        const bool stale = picture.pass < pass || (picture.pass == pass && picture.start <= time);
        if (picture.state == Picture::State::Ready && &picture != keep && stale) {
            picture.state = Picture::State::Free;
            dropped = true;
        }
    }
    if (dropped) {
        changed_.notify_all();
    }
}

void VideoDecoder::FailWith(std::string reason) {
    {
        std::lock_guard lock(mutex_);
        // The reason and the status change under one lock, so whoever sees Failed also finds the
        // text.
        error_ = std::move(reason);
        status_ = Status::Failed;
    }
    changed_.notify_all();
}

void VideoDecoder::Run(std::string path) {
    Decoding decoding;
    if (OpenFile(decoding, path)) {
        DecodePasses(decoding);
    }
}

bool VideoDecoder::OpenFile(Decoding& decoding, const std::string& path) {
    // Allocated by hand so that the interrupt callback is in place before opening starts. When
    // opening fails, avformat_open_input frees the context and nulls the pointer, which leaves
    // nothing for ~Decoding to close twice.
    decoding.format = avformat_alloc_context();
    decoding.format->interrupt_callback = AVIOInterruptCB{&Interrupt, &stopping_};
    // Only local files: a path can't make the libraries open a network address or another protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit prefix keeps a path that contains a colon from being read as a protocol name.
    int result = avformat_open_input(&decoding.format, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        FailWith("cannot open the file (" + ErrorText(result) + ")");
        return false;
    }
    if ((result = avformat_find_stream_info(decoding.format, nullptr)) < 0) {
        FailWith("cannot read the streams (" + ErrorText(result) + ")");
        return false;
    }
    const AVCodec* codec = nullptr;
    decoding.stream = av_find_best_stream(decoding.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoding.stream < 0) {
        FailWith(decoding.stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video stream");
        return false;
    }
    AVStream* video = decoding.format->streams[decoding.stream];
    const int width = video->codecpar->width;
    const int height = video->codecpar->height;
    // The limit is on the area, so 8192 x 2048 passes. The product is taken in 64 bits because two
    // large ints could overflow.
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > largestPicture) {
        FailWith("no usable picture size (" + std::to_string(width) + " x " + std::to_string(height) + ")");
        return false;
    }
    decoding.codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoding.codec, video->codecpar);
    decoding.codec->thread_count = 1;
    if ((result = avcodec_open2(decoding.codec, codec, nullptr)) < 0) {
        FailWith("cannot start the decoder (" + ErrorText(result) + ")");
        return false;
    }
    decoding.packet = av_packet_alloc();
    decoding.frame = av_frame_alloc();
    decoding.timeBase = av_q2d(video->time_base);

    VideoFileInfo info;
    info.width = width;
    info.height = height;
    const AVRational rate = av_guess_frame_rate(decoding.format, video, nullptr);
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (info.frameRate > 0) {
        decoding.frameLength = 1 / info.frameRate;
    }
    // The stream's duration counts in its own time base: 128000 ticks of 1/12800 s are 10 s. The
    // container's, used as the fallback, counts in AV_TIME_BASE units, which are microseconds.
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0) {
        info.length = video->duration * decoding.timeBase;
    } else if (decoding.format->duration != AV_NOPTS_VALUE && decoding.format->duration > 0) {
        info.length = static_cast<double>(decoding.format->duration) / AV_TIME_BASE;
    }
    // Without a stored count it is estimated: 10 s at 25 pictures a second give 250, and an
    // unknown length or rate gives 0.
    info.frameCount = video->nb_frames > 0 ? video->nb_frames : std::llround(info.length * info.frameRate);
    for (unsigned i = 0; i < decoding.format->nb_streams; ++i) {
        info.audioTrackCount += decoding.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO ? 1 : 0;
    }
    decoding.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    {
        std::lock_guard lock(mutex_);
        info_ = info;
        // The slots get their size before the status turns Open; from then on buffers are swapped,
        // not resized.
        for (Picture& picture : pictures_) {
            picture.pixels.resize(static_cast<std::size_t>(width) * height);
        }
        status_ = Status::Open;
    }
    changed_.notify_all();
    return true;
}

void VideoDecoder::DecodePasses(Decoding& decoding) {
    std::int64_t pass = 0;
    while (!stopping_) {
        // False means the pass was cut short by a stop or a newer request, so the end is not
        // announced and the worker goes straight to the wanted pass.
        const bool ended = DecodeFrames(decoding, pass);
        if (stopping_) {
            return;
        }
        if (ended) {
            // Without this check a looping file that yields no picture would be read over and
            // over.
            if (!decoding.anyPicture) {
                FailWith("no picture could be decoded");
                return;
            }
            {
                std::lock_guard lock(mutex_);
                workerAtEnd_ = true;
                // The first completed pass fixes the length; later passes leave it alone.
                decodedLength_ = decodedLength_ > 0 ? decodedLength_ : decoding.passEnd;
            }
            changed_.notify_all();
            if (looping_) {
                std::lock_guard lock(mutex_);
                // Asks for the next pass itself, yet keeps a higher number that Restart may have
                // set meanwhile.
                wantedPass_ = std::max(wantedPass_, pass + 1);
            } else if (!WaitAtEnd(pass)) {
                return;
            }
        }
        std::int64_t next = 0;
        {
            std::lock_guard lock(mutex_);
            next = wantedPass_;
        }
        const std::int64_t start = decoding.origin == AV_NOPTS_VALUE ? 0 : decoding.origin;
        if (av_seek_frame(decoding.format, decoding.stream, start, AVSEEK_FLAG_BACKWARD) < 0) {
            FailWith("cannot go back to the beginning");
            return;
        }
        // A drained decoder takes no more packets until it is flushed; after a cut pass this also
        // discards pictures it still holds.
        avcodec_flush_buffers(decoding.codec);
        decoding.lastStamp = AV_NOPTS_VALUE;
        pass = next;
        {
            std::lock_guard lock(mutex_);
            // Both change together, so that DueKnown can't take the end of the old pass for the
            // end of the new one.
            workerPass_ = pass;
            workerAtEnd_ = false;
        }
        changed_.notify_all();
    }
}

bool VideoDecoder::WaitAtEnd(std::int64_t pass) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || wantedPass_ > pass; });
    return !stopping_;
}

// Alternates between feeding one packet and taking out every picture the decoder has ready. True
// means the file was read to its end and drained; false means a stop or a newer pass.
bool VideoDecoder::DecodeFrames(Decoding& decoding, std::int64_t pass) {
    bool draining = false;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || wantedPass_ > pass) {
                return false;
            }
        }
        if (!draining) {
            const int read = av_read_frame(decoding.format, decoding.packet);
            if (read < 0) {
                // The end, or a damaged tail: what was decoded plays, and the decoder gives out what it holds.
                draining = true;
                // A null packet starts draining: the decoder gives out the pictures it held back
                // for reordering.
                avcodec_send_packet(decoding.codec, nullptr);
            } else {
                if (decoding.packet->stream_index == decoding.stream) {
                    // A damaged packet is skipped; the decoder goes on from the next one.
                    avcodec_send_packet(decoding.codec, decoding.packet);
                }
                av_packet_unref(decoding.packet);
            }
        }
        int received = 0;
        while ((received = avcodec_receive_frame(decoding.codec, decoding.frame)) == 0) {
            std::int64_t stamp = decoding.frame->best_effort_timestamp;
            if (stamp == AV_NOPTS_VALUE) {
                // A missing stamp is one picture length after the last: 0.04 s at a time base of
                // 1/12800 adds 512 ticks.
                stamp = decoding.lastStamp == AV_NOPTS_VALUE
                            ? 0
                            : decoding.lastStamp + std::llround(decoding.frameLength / decoding.timeBase);
            }
            decoding.lastStamp = stamp;
            if (decoding.origin == AV_NOPTS_VALUE) {
                decoding.origin = stamp;
            }
            // With origin 1024, stamp 2560 and a time base of 1/12800, start is 1536 / 12800 =
            // 0.12 s, and at 0.04 s a picture the index is 3. Stamps before the origin are held at
            // 0.
            const double start = std::max(0.0, (stamp - decoding.origin) * decoding.timeBase);
            const std::int64_t index = std::llround(start / decoding.frameLength);
            decoding.anyPicture = true;
            decoding.passEnd = std::max(decoding.passEnd, start + decoding.frameLength);
            const bool delivered = Deliver(decoding, pass, start, index);
            av_frame_unref(decoding.frame);
            if (!delivered) {
                return false;
            }
        }
        if (draining) {
            return true;
        }
    }
}

// Returns false only when the pass has to be abandoned; a picture skipped as late or not
// convertible still returns true, so decoding goes on.
bool VideoDecoder::Deliver(Decoding& decoding, std::int64_t pass, double start, std::int64_t index) {
    Picture* free = nullptr;
    {
        std::unique_lock lock(mutex_);
        // Late means its whole time is over: one that starts at 0.08 and lasts 0.04 is skipped at
        // clock 0.13 but kept at 0.10.
        const bool late = pass < clockPass_ || (pass == clockPass_ && start + decoding.frameLength <= clockTime_);
        if (late) {
            return true;
        }
        auto freeSlot = [&] {
            for (Picture& picture : pictures_) {
                if (picture.state == Picture::State::Free) {
                    free = &picture;
                    return true;
                }
            }
            return false;
        };
        // The condition also stores the slot it finds in `free`. That stays null when a stop or a
        // newer pass ends the wait, so the check below must come before its use.
        changed_.wait(lock, [&] { return stopping_ || wantedPass_ > pass || freeSlot(); });
        if (stopping_ || wantedPass_ > pass) {
            return false;
        }
        // TakeDue and DropBefore touch Ready slots only, so a Writing slot belongs to the worker
        // and can be filled without holding the lock.
        free->state = Picture::State::Writing;
    }
    const AVFrame& frame = *decoding.frame;
    const int width = info_.width;
    const int height = info_.height;
    // The scaler is reused while size and format stay the same and rebuilt when they change
    // mid-file; the output keeps the size the slots were made for.
    decoding.scaler =
        sws_getCachedContext(decoding.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                             width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    const bool converted = decoding.scaler != nullptr;
    if (converted) {
        std::uint8_t* target[4] = {decoding.rgba.data(), nullptr, nullptr, nullptr};
        int targetStride[4] = {width * 4, 0, 0, 0};
        sws_scale(decoding.scaler, frame.data, frame.linesize, 0, frame.height, target, targetStride);
        // The texture's rows go from the bottom up.
        for (int row = 0; row < height; ++row) {
            std::memcpy(free->pixels.data() + static_cast<std::size_t>(height - 1 - row) * width,
                        decoding.rgba.data() + static_cast<std::size_t>(row) * width * 4,
                        static_cast<std::size_t>(width) * 4);
        }
    }
    {
        std::lock_guard lock(mutex_);
        free->pass = pass;
        free->start = start;
        free->index = index;
        // A failed conversion gives the slot back, or it would be lost to the worker for good.
        free->state = converted ? Picture::State::Ready : Picture::State::Free;
    }
    changed_.notify_all();
    return true;
}

} // namespace engine
