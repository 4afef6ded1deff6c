/*
 * Drives a video player from a wanted file path and shows its picture in a raw image.
 * `SetVideoFilePath` stores the path, and `PlayVideo` compares it with the path last started to
 * decide between stopping, doing nothing and starting. `FreshState`, which also runs on each
 * update, picks the video texture or the placeholder and tells the state components whether a path
 * is set. The mute wish is kept in `_mute` and has to be pushed to the audio sources of the
 * player's tracks to take effect.
 */
#include "src/promo/PromotVideoPlayer.h"

#include "engine/core/GameObject.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

namespace {

// Checks what both mute operations need; false, logged, when the player is missing or its sound
// goes straight to the device.
bool MuteReachable(engine::VideoPlayer* player) {
    if (player == nullptr) {
        PromotDebug::LogError("The videoCtrl object is missing");
        return false;
    }
    const engine::VideoAudioOutputMode mode = player->audioOutputMode;
    if (mode != engine::VideoAudioOutputMode::None && mode != engine::VideoAudioOutputMode::AudioSource) {
        PromotDebug::LogError(player->gameObject()->name() +
                                  " : the audio output mode of videoCtrl is wrong : " + engine::EnumToString(mode),
                              player->gameObject());
        return false;
    }
    return true;
}

} // namespace

void PromotVideoPlayer::Describe(engine::TypeBuilder<PromotVideoPlayer>& t) {
    t.field("_mute", &PromotVideoPlayer::_mute)
        .field("preVideoFilePath", &PromotVideoPlayer::preVideoFilePath)
        .field("videoFilePath", &PromotVideoPlayer::videoFilePath)
        .field("loadFaceAnimation", &PromotVideoPlayer::loadFaceAnimation)
        .field("videoRawImage", &PromotVideoPlayer::videoRawImage)
        .field("videoCtrl", &PromotVideoPlayer::videoCtrl)
        .field("playerState", &PromotVideoPlayer::playerState)
        .field("empty_VideoTexture", &PromotVideoPlayer::empty_VideoTexture);
    t.op("SetVideoFilePath", &PromotVideoPlayer::SetVideoFilePath)
        .op("PlayVideo", &PromotVideoPlayer::PlayVideo)
        .op("FreshState", &PromotVideoPlayer::FreshState)
        .op("SetTargetState", &PromotVideoPlayer::SetTargetState)
        .op("FreshMuteState", &PromotVideoPlayer::FreshMuteState);
}

void PromotVideoPlayer::Awake() {
    // `_mute` may already be true from the described field, and the field alone silences nothing.
    FreshMuteState();
    FreshState();
}

void PromotVideoPlayer::OnEnable() {
    if (engine::VideoPlayer* player = videoCtrl.get()) {
        player->playOnAwake = true;
    }
    FreshState();
}

void PromotVideoPlayer::SetVideoFilePath(std::string path) {
    videoFilePath = std::move(path);
    PlayVideo();
}

void PromotVideoPlayer::PlayVideo() {
    // Has to come first: it fills `empty_VideoTexture` when that is unset, and both branches below
    // show that texture.
    FreshState();
    if (videoFilePath.empty()) {
        // Forgetting the last path lets the same file start again when it is announced after an
        // empty path.
        preVideoFilePath.clear();
        if (engine::VideoPlayer* player = videoCtrl.get()) {
            player->Stop();
        }
        SetTexture(empty_VideoTexture);
        return;
    }
    // Announcing the path already started does not restart the video.
    if (videoFilePath == preVideoFilePath) {
        return;
    }
    if (ColorAniamtion* animation = loadFaceAnimation.get()) {
        animation->StartTween();
    }
    // Takes the previous picture off the image before the player is given the new file.
    SetTexture(empty_VideoTexture);
    if (engine::VideoPlayer* player = videoCtrl.get()) {
        player->setUrl("file://" + videoFilePath);
        player->Play();
    }
    preVideoFilePath = videoFilePath;
}

void PromotVideoPlayer::FreshState() {
    if (!empty_VideoTexture) {
        empty_VideoTexture = engine::Texture2D::blackTexture();
    }
    const engine::VideoPlayer* player = videoCtrl.get();
    // A player can be playing and still have no texture, so both are checked. A player that is not
    // playing shows the placeholder, even if it still holds a texture.
    const bool showsVideo = !videoFilePath.empty() && player != nullptr && player->isPlaying() && player->texture();
    SetTexture(showsVideo ? std::shared_ptr<engine::Texture>(player->texture()) : empty_VideoTexture);
    // The look depends on the path alone: a video that is set but not yet playing already counts
    // as available.
    SetTargetState(!videoFilePath.empty());
}

void PromotVideoPlayer::SetTexture(const std::shared_ptr<engine::Texture>& texture) {
    engine::RawImage* image = videoRawImage.get();
    // This runs on each update, so the texture is assigned only when it differs.
    if (image != nullptr && image->texture != texture) {
        image->texture = texture;
    }
}

void PromotVideoPlayer::SetTargetState(bool available) {
    for (const engine::Ref<PromotVideoPlayerStates>& states : playerState) {
        if (PromotVideoPlayerStates* live = states.get()) {
            live->SetTargetState(available);
        }
    }
}

void PromotVideoPlayer::setMute(bool mute) {
    if (_mute != mute) {
        _mute = mute;
    }
    // Applied even when the flag did not change, which brings back into line sources whose mute
    // was altered elsewhere.
    SetMute(videoCtrl.get(), _mute);
}

void PromotVideoPlayer::FreshMuteState() {
    SetMute(videoCtrl.get(), _mute);
}

bool PromotVideoPlayer::isPlaying() const {
    const engine::VideoPlayer* player = videoCtrl.get();
    return player != nullptr && player->isPlaying();
}

void PromotVideoPlayer::SetMute(engine::VideoPlayer* player, bool mute) {
    if (!MuteReachable(player)) {
        return;
    }
    for (int track = 0; track < player->controlledAudioTrackCount(); ++track) {
        engine::AudioSource* source = player->GetTargetAudioSource(track);
        // Tracks without a target source are passed over, and the rest still get the setting.
        if (source != nullptr && source->mute != mute) {
            source->mute = mute;
        }
    }
}

bool PromotVideoPlayer::GetMute(engine::VideoPlayer* player) {
    if (!MuteReachable(player)) {
        return false;
    }
    for (int track = 0; track < player->controlledAudioTrackCount(); ++track) {
        if (const engine::AudioSource* source = player->GetTargetAudioSource(track)) {
            // One source is enough to answer, since `SetMute` gives the same value to the sources
            // of all controlled tracks.
            return source->mute;
        }
    }
    return false;
}

} // namespace parkgame
