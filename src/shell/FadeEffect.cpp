/*
 * Both public entry points go through Begin, which creates the canvas, claims the shared reference
 * single and sets the times. They then fill in either a message target or a scene name and start
 * Run, which fades to black, calls AtBlack, holds, fades back and destroys the canvas. Destroying
 * it empties single, which admits the next fade.
 */
#include "src/shell/FadeEffect.h"

#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace parkgame {

// Returns null when a fade is running, the template can't be created or it lacks this component;
// single is claimed only after these checks, so a failure blocks no later fade.
FadeEffect* FadeEffect::Begin(float fadeTime, float keepTime, bool keepAcrossLoads) {
    if (single) {
        return nullptr;
    }
    auto canvas = engine::Object::Instantiate(engine::Template::Load("FadeCanvas"));
    if (!canvas) {
        return nullptr;
    }
    auto* fade = canvas->GetComponent<FadeEffect>();
    if (fade == nullptr) {
        engine::Debug::LogError("The FadeCanvas template has no FadeEffect");
        engine::Object::Destroy(canvas);
        return nullptr;
    }
    // A scene change needs the canvas to outlive the load; a message fade leaves it tied to its
    // scene.
    if (keepAcrossLoads) {
        engine::Object::DontDestroyOnLoad(canvas);
    }
    single = fade;
    fade->ftime = fadeTime;
    fade->keeptime = keepTime;
    fade->SetAlpha(0);
    return fade;
}

void FadeEffect::DoFade(float fadeTime, engine::GameObject* messobj, const std::string& messfun, float keepTime) {
    FadeEffect* fade = Begin(fadeTime, keepTime, false);
    if (fade == nullptr) {
        return;
    }
    fade->mobj = messobj;
    fade->mfun = messfun;
    fade->StartCoroutine(fade->Run());
}

void FadeEffect::DoChangeScene(const std::string& sceneName, float fadeTime, float keepTime) {
    if (single) {
        return;
    }
    std::string active = engine::SceneManager::GetActiveScene().name();
    FadeEffect* fade = Begin(fadeTime, keepTime, true);
    if (fade == nullptr) {
        return;
    }
    // Must come before LastSceneName is overwritten: BackLastScene passes that very variable by
    // reference, so the reverse order would reload the active scene.
    fade->SceneName = sceneName;
    LastSceneName = active;
    fade->StartCoroutine(fade->Run());
}

void FadeEffect::BackLastScene(float fadeTime, float keepTime) {
    DoChangeScene(LastSceneName, fadeTime, keepTime);
}

void FadeEffect::SetAlpha(float alpha) {
    if (fader) {
        fader->color = engine::Color(0, 0, 0, alpha);
    }
}

engine::Coroutine FadeEffect::FadeTo(float alpha) {
    // Without an image the fade assumes the opposite end and still takes its full time.
    const float from = fader ? fader->color.a : 1 - alpha;
    const double start = engine::Time::realtimeSinceStartup();
    while (true) {
        double elapsed = engine::Time::realtimeSinceStartup() - start;
        // With ftime 2, half a second gives 0.25, so a fade from 1 to 0 stands at 0.75. A time of
        // zero or less finishes at once.
        float done = ftime > 0 ? static_cast<float>(elapsed / ftime) : 1.0f;
        if (done >= 1) {
            SetAlpha(alpha);
            co_return;
        }
        SetAlpha(from + (alpha - from) * done);
        co_await engine::NextFrame{};
    }
}

engine::Coroutine FadeEffect::Run() {
    co_await FadeTo(1);
    AtBlack();
    co_await engine::WaitForSecondsRealtime(keeptime);
    co_await FadeTo(0);
    engine::Object::Destroy(gameObject());
}

void FadeEffect::AtBlack() {
    // A scene name takes precedence over the message target.
    if (!SceneName.empty()) {
        engine::SceneManager::LoadScene(SceneName);
        return;
    }
    engine::GameObject* target = mobj.get();
    // The target may have been destroyed while the screen was darkening.
    if (target == nullptr) {
        return;
    }
    bool answered = false;
    // The search only decides on the warning; the message is sent either way and tolerates having
    // no receiver.
    for (const auto& component : target->components()) {
        answered = answered || component->GetType().FindOperation(mfun) != nullptr;
    }
    if (!answered) {
        engine::Debug::LogWarning("FadeEffect: " + target->name() + " has no operation " + mfun);
    }
    target->SendMessage(mfun, engine::SendMessageOptions::DontRequireReceiver);
}

} // namespace parkgame
