#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// What a video file's container tells.
struct VideoFileInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    // Seconds; 0 when the container does not say.
    double length = 0;
    std::int64_t frameCount = 0;
    int audioTrackCount = 0;
};

// Opens a video file and decodes its pictures on a worker thread, a few ahead of playback, into RGBA
// rows from the bottom up. Playback goes in passes (a pass is once through the file); the worker
// reads the next pass ahead while looping, and waits at the end otherwise until asked to go on.
// Pictures already past the playback clock are decoded but not converted. All calls are made on
// the main thread.
class VideoDecoder {
public:
    enum class Status { Opening, Open, Failed };

    VideoDecoder(std::string path, bool looping);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Waits at most `wait` seconds for the file to be opened (0: not at all).
    Status status(double wait);
    // Valid once open.
    const VideoFileInfo& info() const { return info_; }
    // Why it failed; valid once failed.
    std::string error() const;
    // The length of a pass as decoded, 0 until the worker has reached the end once.
    double decodedLength() const;

    void setLooping(bool looping) { looping_ = looping; }
    // Moves the pixels of the newest picture of `pass` due at `time` into `pixels` (which must have
    // width × height entries) and gives its index; earlier pictures are dropped. With a positive
    // `wait` it waits up to that many seconds for the worker to decode the picture that is due.
    // False when no picture newer than the last one taken is due.
    bool TakeDue(std::int64_t pass, double time, double wait, std::vector<Color32>& pixels, std::int64_t& index);
    // Asks the worker to read `pass` from the beginning, unless it is on it already.
    void Restart(std::int64_t pass);

private:
    struct Picture {
        enum class State { Free, Writing, Ready } state = State::Free;
        std::int64_t pass = 0;
        double start = 0;
        std::int64_t index = 0;
        std::vector<Color32> pixels;
    };
    struct Decoding;

    void Run(std::string path);
    bool OpenFile(Decoding& decoding, const std::string& path);
    void DecodePasses(Decoding& decoding);
    bool DecodeFrames(Decoding& decoding, std::int64_t pass);
    bool Deliver(Decoding& decoding, std::int64_t pass, double start, std::int64_t index);
    bool WaitAtEnd(std::int64_t pass);
    void FailWith(std::string reason);
    // Under the lock: the picture of `pass` due at `time` is known (a later one, a later pass or the
    // end of the pass is there).
    bool DueKnown(std::int64_t pass, double time) const;
    void DropBefore(std::int64_t pass, double time, Picture* keep);

    static constexpr std::size_t pictureCount = 4;

    VideoFileInfo info_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Status status_ = Status::Opening;
    std::string error_;
    std::array<Picture, pictureCount> pictures_;
    // Where playback is, for the worker's drops.
    std::int64_t clockPass_ = 0;
    double clockTime_ = 0;
    // The pass the worker reads and the one asked for.
    std::int64_t workerPass_ = 0;
    std::int64_t wantedPass_ = 0;
    bool workerAtEnd_ = false;
    double decodedLength_ = 0;
    std::atomic<bool> looping_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace engine
