#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Image.h"

namespace parkgame {

// A flipbook on a UI image: the sprites of `lSprites` one after another, `fSep` seconds each, for
// `loop` extra passes, with events on given frames. It plays on in real time while game time is frozen.
class UiAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(UiAnimation, engine::Behaviour)
public:
    // A frame event. It is known by identity, so the one registered can be unregistered again.
    class delegateMovieEvent {
    public:
        delegateMovieEvent() = default;
        explicit delegateMovieEvent(std::function<void()> call)
            : call_(std::make_shared<std::function<void()>>(std::move(call))) {}
        void operator()() const {
            if (call_ && *call_) {
                (*call_)();
            }
        }
        bool operator==(const delegateMovieEvent& other) const { return call_ == other.call_; }

    private:
        std::shared_ptr<std::function<void()>> call_;
    };

    // Waits that count real time, for the coroutines of the animations.
    struct CoroutineUtil {
        static engine::Coroutine WaitForRealSeconds(float seconds);
    };

    std::string movieName = "movieName";
    std::vector<std::shared_ptr<engine::Sprite>> lSprites;
    float fSep = 0.083f;
    bool aotoPlay = true;
    int loop = 9999;
    int _loop = 9999;
    bool doPlay = false;
    bool SetNativeSize = true;
    std::function<void()> finishAction;
    bool hideWhenStop = true;
    engine::Ref<engine::Image> shower;
    int curFrame = 0;
    float fDelta = 0;
    std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;

    static void Describe(engine::TypeBuilder<UiAnimation>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartPlay();
    void Play(int frame);
    void PlayOnce(std::function<void()> endAction, bool finishShow);
    void PlayOnce(bool autoDestory);
    void PlayOnce() { PlayOnce(true); }
    void StopPlay();
    void Puase();
    void RegistMovieEvent(int frame, const delegateMovieEvent& event);
    void UnregistMovieEvent(int frame, const delegateMovieEvent& event);
    void SortSprite();
    void InvokeRealTime(std::string operation, float delay);

    float process() const;
    int FrameCount() const { return static_cast<int>(lSprites.size()); }
    float showerWidth() const;
    float showerHeight() const;

private:
    void ShowFrame(int frame);
    engine::Coroutine SendAfterRealTime(std::string operation, float delay);
};

} // namespace parkgame
