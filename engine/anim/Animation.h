#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays one clip at a time by name, without a state machine. The clip's time follows game time in
// the render step; a clip that does not loop stops at its end. Its events call operations of the
// object's components.
class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation, Behaviour)
public:
    static void Describe(TypeBuilder<Animation>& t);

    // The clip Play() plays, and that plays by itself when enabled with playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    // Clips that Play(name) finds by their names.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    // False, with an error, when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    void Stop();
    void Stop(std::string_view clipName);
    // Seconds into the playing clip.
    float time() const { return static_cast<float>(time_); }
    // Adds a clip under a name of its own; it is found before those of `clips`.
    void AddClip(std::shared_ptr<AnimationClip> added, std::string clipName);
    std::shared_ptr<AnimationClip> GetClip(std::string_view clipName) const;

    // The animation system's step.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct NamedClip {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };

    std::vector<NamedClip> added_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    double time_ = 0;
    bool fresh_ = false;
};

} // namespace engine
