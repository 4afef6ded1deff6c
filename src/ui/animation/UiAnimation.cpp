/*
 * Update gathers time and asks Play for the next frame; Play wraps, stops or passes the frame to
 * ShowFrame, which sets the sprite and runs that frame's events. The position lives in curFrame
 * and the remaining extra passes in _loop, while doPlay gates the updates. StopPlay ends a run
 * with hiding and the finish callback, whereas Puase only halts it.
 */
#include "src/ui/animation/UiAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

void UiAnimation::Describe(engine::TypeBuilder<UiAnimation>& t) {
    t.field("movieName", &UiAnimation::movieName)
        .field("lSprites", &UiAnimation::lSprites)
        .field("fSep", &UiAnimation::fSep)
        .field("aotoPlay", &UiAnimation::aotoPlay)
        .field("loop", &UiAnimation::loop)
        .field("SetNativeSize", &UiAnimation::SetNativeSize)
        .field("hideWhenStop", &UiAnimation::hideWhenStop)
        .field("shower", &UiAnimation::shower)
        .op("StartPlay", &UiAnimation::StartPlay)
        .op("StopPlay", &UiAnimation::StopPlay)
        .op("Puase", &UiAnimation::Puase)
        .op("SortSprite", &UiAnimation::SortSprite);
}

engine::Coroutine UiAnimation::CoroutineUtil::WaitForRealSeconds(float seconds) {
    const double end = engine::Time::realtimeSinceStartup() + seconds;
    while (engine::Time::realtimeSinceStartup() < end) {
        co_await engine::NextFrame{};
    }
}

void UiAnimation::Awake() {
    if (!shower) {
        shower = gameObject()->GetComponent<engine::Image>();
    }
    // _loop is counted down during play, so loop keeps the configured number for the next run.
    _loop = loop;
    if (movieName.empty()) {
        movieName = "movieName";
    }
}

void UiAnimation::Start() {
    if (aotoPlay) {
        StartPlay();
    }
}

void UiAnimation::Update() {
    if (!doPlay) {
        return;
    }
    // With a scale of 0 the scaled delta would be 0 too and the animation would freeze.
    fDelta += TimeManager::scale() == 0 ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (fDelta > fSep) {
        // The surplus is dropped, so one long update advances by a single frame at most.
        fDelta = 0;
        Play(curFrame + 1);
    }
}

void UiAnimation::StartPlay() {
    doPlay = true;
    if (shower) {
        shower->setEnabled(true);
    }
    // Continues from curFrame, so a paused animation resumes where it halted.
    Play(curFrame);
}

void UiAnimation::Play(int frame) {
    if (lSprites.empty()) {
        // Nothing to show: the sequence ends at once instead of reading a frame that is not there.
        _loop = loop;
        StopPlay();
        return;
    }
    // With 3 sprites and _loop at 1 the frames run 0, 1, 2, 0, 1, 2 and then stop; with _loop at 0
    // there is just one pass.
    if (frame >= FrameCount()) {
        if (_loop <= 0) {
            _loop = loop;
            StopPlay();
        } else {
            _loop -= 1;
            frame = 0;
        }
    }
    if (doPlay) {
        ShowFrame(frame);
    }
}

void UiAnimation::ShowFrame(int frame) {
    // Set before the events run, so that a handler reading curFrame or process() sees the new
    // frame. Events fire even without an image.
    curFrame = frame;
    if (shower) {
        shower->setSprite(lSprites[static_cast<std::size_t>(frame)]);
        if (SetNativeSize) {
            shower->SetNativeSize();
        }
    }
    auto events = dMovieEvents.find(frame);
    if (events == dMovieEvents.end() || events->second.empty()) {
        return;
    }
    // A copy, as an event may register or unregister events of its frame.
    const std::vector<delegateMovieEvent> calls = events->second;
    for (const delegateMovieEvent& call : calls) {
        call();
    }
}

void UiAnimation::PlayOnce(std::function<void()> endAction, bool finishShow) {
    // This overwrites the configured hideWhenStop, and the change stays for later runs.
    hideWhenStop = !finishShow;
    finishAction = std::move(endAction);
    doPlay = true;
    curFrame = 0;
    if (shower) {
        shower->setEnabled(true);
    }
    Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory) {
    doPlay = true;
    loop = 1;
    if (shower) {
        shower->setEnabled(true);
    }
    curFrame = 0;
    Play(0);
    if (!autoDestory) {
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    // The wait covers one pass: 12 sprites at 0.083 seconds give about 1 second. The object may be
    // gone by then, hence the check.
    tween::DelayedCall(fSep * static_cast<float>(FrameCount()), [self] {
        if (self) {
            engine::Object::Destroy(self.get());
        }
    }).SetTarget(self);
}

void UiAnimation::StopPlay() {
    doPlay = false;
    if (hideWhenStop && shower) {
        shower->setEnabled(false);
    }
    // The callback comes last, so it finds doPlay cleared and any hiding done.
    if (finishAction) {
        finishAction();
    }
}

// Neither hides the image nor calls finishAction, and curFrame and fDelta are kept.
void UiAnimation::Puase() {
    doPlay = false;
}

void UiAnimation::RegistMovieEvent(int frame, const delegateMovieEvent& event) {
    // Duplicates are kept: an event registered twice for a frame runs twice.
    dMovieEvents[frame].push_back(event);
}

void UiAnimation::UnregistMovieEvent(int frame, const delegateMovieEvent& event) {
    auto events = dMovieEvents.find(frame);
    if (events == dMovieEvents.end()) {
        return;
    }
    // Removes one registration at most. A new event built from the same function doesn't match, as
    // equality compares the shared pointer.
    auto found = std::find(events->second.begin(), events->second.end(), event);
    if (found != events->second.end()) {
        events->second.erase(found);
    }
}

void UiAnimation::SortSprite() {
    // Names compare as text, so "10" comes before "2". Missing sprites count as an empty name and
    // move to the front; equal names keep their order.
    std::stable_sort(lSprites.begin(), lSprites.end(), [](const auto& a, const auto& b) {
        return (a ? a->name : std::string()) < (b ? b->name : std::string());
    });
}

void UiAnimation::InvokeRealTime(std::string operation, float delay) {
    StartCoroutine(SendAfterRealTime(std::move(operation), delay));
}

engine::Coroutine UiAnimation::SendAfterRealTime(std::string operation, float delay) {
    float elapsed = 0;
    // A delay of 0 or less skips the wait.
    while (elapsed < delay) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    gameObject()->SendMessage(operation);
}

float UiAnimation::process() const {
    // On the last of 4 sprites this gives 3 / 4 = 0.75, not 1.
    return lSprites.empty() ? 0.0f : static_cast<float>(curFrame) / static_cast<float>(FrameCount());
}

float UiAnimation::showerWidth() const {
    return shower ? shower->rectTransform()->rect().width : 0.0f;
}

float UiAnimation::showerHeight() const {
    return shower ? shower->rectTransform()->rect().height : 0.0f;
}

} // namespace parkgame
