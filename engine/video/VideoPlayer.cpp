/*
 * Plays video files by polling a decoder once a frame. Enabled players sit in a list, and a system
 * at the start of the frame calls Advance on each, which first waits for the opening to finish,
 * then moves the clock and puts the due picture into the texture. Play and Prepare create the
 * decoder, but the player counts as prepared only once Advance has the first picture. Stopping,
 * disabling and failing all end in Close, which drops decoder, texture and position together.
 * Events are raised after the state they report is set, since listeners may call back into the
 * player.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/anim/LiveList.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/video/backend/VideoDecoder.h"

namespace engine {

namespace {

LiveList<VideoPlayer>& LivePlayers() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static LiveList<VideoPlayer> players;
    return players;
}

void AdvancePlayers() {
    LivePlayers().ForEach([](VideoPlayer& player) { player.Advance(); });
}

// After the input and the audio of the frame, so that Update sees the picture of this frame's time.
const SystemRegistration advanceRegistration(Stage::FrameStart, 25, &AdvancePlayers);
const SystemRegistration resetRegistration(Stage::Reset, 0, [] { LivePlayers().Clear(); });

constexpr int mostTracks = 64;
// On the virtual clock a frame waits for its picture, but never longer than this.
constexpr double longestWait = 2.0;

double PictureWait() {
    return Time::usesWallClock() ? 0.0 : longestWait;
}

// The file an address names: "file://" and a path, or a plain path; other schemes are no file.
std::optional<std::string> FileOf(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    if (url.starts_with(scheme)) {
        return url.substr(scheme.size());
    }
    if (url.find("://") != std::string::npos) {
        return std::nullopt;
    }
    return url;
}

} // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.property("url", &VideoPlayer::url, &VideoPlayer::setUrl)
        .property("playbackSpeed", &VideoPlayer::playbackSpeed, &VideoPlayer::setPlaybackSpeed)
        .property("controlledAudioTrackCount", &VideoPlayer::controlledAudioTrackCount,
                  &VideoPlayer::setControlledAudioTrackCount)
        .property("targetAudioSources", &VideoPlayer::targetAudioSources, &VideoPlayer::setTargetAudioSources)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("timeUpdateMode", &VideoPlayer::timeUpdateMode)
        .field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .field("endReached", &VideoPlayer::endReached)
        .field("prepareCompleted", &VideoPlayer::prepareCompleted)
        .field("errorReceived", &VideoPlayer::errorReceived);
    t.op("Play", &VideoPlayer::Play)
        .op("Pause", &VideoPlayer::Pause)
        .op("Stop", &VideoPlayer::Stop)
        .op("Prepare", &VideoPlayer::Prepare);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setUrl(std::string url) {
    if (url == url_) {
        return;
    }
    // A new address leaves the player stopped, so Play or Prepare has to follow; clearing failed_
    // lets Open try again.
    Stop();
    url_ = std::move(url);
    failed_ = false;
}

void VideoPlayer::setPlaybackSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogError("VideoPlayer.playbackSpeed can't be " + std::to_string(speed), this);
        return;
    }
    playbackSpeed_ = speed;
}

int VideoPlayer::width() const {
    // prepared_ implies a decoder, as Close clears both, so the getters here test only the flag.
    return prepared_ ? decoder_->info().width : 0;
}
int VideoPlayer::height() const {
    return prepared_ ? decoder_->info().height : 0;
}
double VideoPlayer::frameRate() const {
    return prepared_ ? decoder_->info().frameRate : 0;
}
std::int64_t VideoPlayer::frameCount() const {
    return prepared_ ? decoder_->info().frameCount : 0;
}
int VideoPlayer::audioTrackCount() const {
    return prepared_ ? decoder_->info().audioTrackCount : 0;
}

double VideoPlayer::length() const {
    if (!prepared_) {
        return 0;
    }
    const double told = decoder_->info().length;
    // If neither source gives a positive length, Advance finds no end and finishes no pass.
    return told > 0 ? told : decoder_->decodedLength();
}

void VideoPlayer::setControlledAudioTrackCount(int count) {
    if (count < 0 || count > mostTracks) {
        Debug::LogError("VideoPlayer.controlledAudioTrackCount can't be " + std::to_string(count) + " (0.." +
                            std::to_string(mostTracks) + ")",
                        this);
        return;
    }
    // Shrinking drops the targets and mutes of the last tracks; growing adds tracks without a
    // target and not muted.
    tracks_.resize(static_cast<std::size_t>(count));
}

bool VideoPlayer::ValidTrack(int track, const char* call) const {
    if (track >= 0 && track < controlledAudioTrackCount()) {
        return true;
    }
    Debug::LogError(std::string("VideoPlayer.") + call + ": no controlled audio track " + std::to_string(track), this);
    return false;
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    return ValidTrack(track, "GetTargetAudioSource") ? tracks_[static_cast<std::size_t>(track)].target.get() : nullptr;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (ValidTrack(track, "SetTargetAudioSource")) {
        tracks_[static_cast<std::size_t>(track)].target = source;
    }
}

std::vector<Ref<AudioSource>> VideoPlayer::targetAudioSources() const {
    std::vector<Ref<AudioSource>> sources;
    for (const Track& track : tracks_) {
        sources.push_back(track.target);
    }
    return sources;
}

void VideoPlayer::setTargetAudioSources(const std::vector<Ref<AudioSource>>& sources) {
    // Checked before anything changes, so a refused list leaves the tracks as they were.
    if (sources.size() > static_cast<std::size_t>(mostTracks)) {
        Debug::LogError("VideoPlayer.targetAudioSources: more than " + std::to_string(mostTracks) + " tracks", this);
        return;
    }
    // Tracks that remain keep their mute; only the targets are replaced.
    tracks_.resize(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        tracks_[i].target = sources[i];
    }
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
    // The check comes first and guards the index; a track out of range is logged and reads as not
    // muted.
    return ValidTrack(track, "GetDirectAudioMute") && tracks_[static_cast<std::size_t>(track)].directMute;
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (ValidTrack(track, "SetDirectAudioMute")) {
        tracks_[static_cast<std::size_t>(track)].directMute = mute;
    }
}

void VideoPlayer::Prepare() {
    // A decoder that exists is kept, so calling this again does not start the file over.
    if (isActiveAndEnabled() && !decoder_) {
        Open();
    }
}

void VideoPlayer::Play() {
    if (failed_ || url_.empty()) {
        return;
    }
    // A disabled player remembers the wish and starts when it is enabled.
    state_ = State::Playing;
    // After a pause the decoder is still there and playback goes on where it stood; only a closed
    // player opens the file.
    if (isActiveAndEnabled() && !decoder_) {
        Open();
    }
}

void VideoPlayer::Pause() {
    // Pausing a stopped player does nothing, so isPaused stays false.
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void VideoPlayer::Stop() {
    Close();
    state_ = State::Stopped;
}

void VideoPlayer::OnEnable() {
    LivePlayers().Add(this);
    // The state is Playing here if Play was called while the player was disabled.
    if (playOnAwake || state_ == State::Playing) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    LivePlayers().Remove(this);
    // This also forgets a wish to play, so enabling again starts from the beginning, and only with
    // playOnAwake or a new call of Play.
    Stop();
}

void VideoPlayer::OnDestroy() {
    Close();
}

bool VideoPlayer::Open() {
    if (failed_ || url_.empty()) {
        return false;
    }
    std::optional<std::string> file = FileOf(url_);
    if (!file) {
        Fail("only files can be played");
        return false;
    }
    // Success here means only that a decoder exists; whether the file can be read shows later in
    // its status.
    decoder_ = std::make_unique<VideoDecoder>(*file, isLooping);
    return true;
}

// Leaves state_ and failed_ to the callers, which set them differently.
void VideoPlayer::Close() {
    decoder_.reset();
    texture_.reset();
    picture_.clear();
    prepared_ = false;
    time_ = 0;
    frame_ = -1;
    pass_ = 0;
}

void VideoPlayer::Fail(const std::string& reason) {
    Close();
    failed_ = true;
    state_ = State::Stopped;
    Debug::LogError("VideoPlayer can't play \"" + url_ + "\": " + reason, this);
    // Raised last, so a listener can set another address and call Play without having its new
    // state overwritten.
    errorReceived.Invoke(this, reason);
}

void VideoPlayer::Advance() {
    if (!decoder_) {
        return;
    }
    // Comes before the test of state_, so that Prepare without Play, or Play followed by Pause,
    // still gets the first picture.
    if (!prepared_) {
        TakeOpenResult();
        return;
    }
    // Asked with a wait of 0 and also while paused, so a decoding error is reported in either
    // case.
    if (decoder_->status(0) == VideoDecoder::Status::Failed) {
        Fail(decoder_->error());
        return;
    }
    if (state_ != State::Playing) {
        return;
    }
    // isLooping is a public field that may change at any moment, so it is passed on each frame.
    decoder_->setLooping(isLooping);
    const float delta = timeUpdateMode == VideoTimeUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    // A frame of 0.02 s at speed 1.5 adds 0.03 s.
    time_ += static_cast<double>(delta) * playbackSpeed_;
    const double passLength = length();
    if (passLength > 0 && time_ >= passLength) {
        FinishPass(passLength);
        // Listeners of endReached may have stopped the player and so removed the decoder; a pass
        // that does not loop ends here with its last picture still shown.
        if (!decoder_ || state_ != State::Playing) {
            return;
        }
    }
    ShowDuePicture();
}

bool VideoPlayer::TakeOpenResult() {
    const double wait = PictureWait();
    const VideoDecoder::Status status = decoder_->status(wait);
    if (status == VideoDecoder::Status::Opening) {
        return false;
    }
    if (status == VideoDecoder::Status::Failed) {
        Fail(decoder_->error());
        return false;
    }
    const VideoFileInfo& info = decoder_->info();
    // The cast makes the product a std::size_t, so large dimensions do not overflow int.
    picture_.resize(static_cast<std::size_t>(info.width) * info.height);
    std::int64_t index = 0;
    // Without a picture yet, the player stays unprepared and tries again next frame; a file can
    // also open well and fail only at this point.
    if (!decoder_->TakeDue(pass_, 0, wait, picture_, index)) {
        if (decoder_->status(0) == VideoDecoder::Status::Failed) {
            Fail(decoder_->error());
        }
        return false;
    }
    texture_ = std::make_shared<Texture2D>(info.width, info.height);
    texture_->name = url_;
    texture_->SwapPixels32(picture_);
    frame_ = index;
    // The clock starts with the first picture, so time spent on opening skips nothing.
    time_ = 0;
    prepared_ = true;
    prepareCompleted.Invoke(this);
    return true;
}

void VideoPlayer::ShowDuePicture() {
    std::int64_t index = 0;
    // When nothing new is due, the texture and frame_ keep the previous picture.
    if (decoder_->TakeDue(pass_, time_, PictureWait(), picture_, index)) {
        texture_->SwapPixels32(picture_);
        frame_ = index;
    }
}

void VideoPlayer::FinishPass(double passLength) {
    // The next pass is asked for at once, so that a looping video goes on without a gap and a
    // finished one starts again from the beginning when played.
    ++pass_;
    decoder_->Restart(pass_);
    if (isLooping) {
        // The overshoot is kept: with a length of 10, a time of 10.3 goes on at about 0.3, and 25
        // at 5.
        time_ = std::fmod(time_ - passLength, passLength);
    } else {
        time_ = 0;
        state_ = State::Stopped;
    }
    // Comes after state_ is set, so a listener that calls Play on a finished video keeps it
    // running.
    endReached.Invoke(this);
}

} // namespace engine
