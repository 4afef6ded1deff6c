#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "src/promo/PromotVideoPlayerStates.h"
#include "src/ui/animation/ColorAniamtion.h"

namespace parkgame {

// Plays a cached promotion video into a raw image through the engine's video player. A card's video
// slot announces the file path (empty while the video is not cached); until frames come the image
// shows a placeholder, and the states components show the available or the unavailable look.
class PromotVideoPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(PromotVideoPlayer, engine::Behaviour)
public:
    bool _mute = false;
    // The path last started.
    std::string preVideoFilePath;
    // The path wanted.
    std::string videoFilePath;
    engine::Ref<ColorAniamtion> loadFaceAnimation;
    engine::Ref<engine::RawImage> videoRawImage;
    engine::Ref<engine::VideoPlayer> videoCtrl;
    std::vector<engine::Ref<PromotVideoPlayerStates>> playerState;
    // Shown while no frame is there; the engine's black texture when not set.
    std::shared_ptr<engine::Texture2D> empty_VideoTexture;

    static void Describe(engine::TypeBuilder<PromotVideoPlayer>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override { FreshState(); }

    // Bound to a card's video slot.
    void SetVideoFilePath(std::string path);
    void PlayVideo();
    void FreshState();
    void SetTexture(const std::shared_ptr<engine::Texture>& texture);
    void SetTargetState(bool available);
    bool mute() const { return _mute; }
    void setMute(bool mute);
    void FreshMuteState();
    bool isPlaying() const;

    // Mutes the target audio sources of a player's controlled tracks; refused for direct output.
    static void SetMute(engine::VideoPlayer* player, bool mute);
    // The mute of the first controlled track with a target source; false when none has one.
    static bool GetMute(engine::VideoPlayer* player);
};

} // namespace parkgame
