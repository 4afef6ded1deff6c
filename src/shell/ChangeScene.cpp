/*
 * StartChange creates an object from a template, and that object carries the whole change by
 * itself. Its Update raises the picture's opacity to full, loads the scene, then lowers the
 * opacity and destroys the object, while OnGUI draws the picture with the current opacity. The
 * object's name marks a running change.
 */
#include "src/shell/ChangeScene.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

void ChangeScene::Describe(engine::TypeBuilder<ChangeScene>& t) {
    t.field("image", &ChangeScene::image)
        .field("addtime", &ChangeScene::addtime)
        .field("loadName", &ChangeScene::loadName);
}

void ChangeScene::StartChange(const std::string& scenename, float caddtime) {
    if (engine::GameObject::Find("changer")) {
        return;
    }
    auto changer = engine::Object::Instantiate(engine::Template::Load("changer"));
    if (!changer) {
        return;
    }
    auto* change = changer->GetComponent<ChangeScene>();
    if (!change) {
        engine::Debug::LogError("ChangeScene: the template \"changer\" has no ChangeScene; " + scenename +
                                " is not loaded");
        engine::Object::Destroy(changer);
        return;
    }
    // The object must survive the load it triggers, or nothing would fade the picture out again.
    engine::Object::DontDestroyOnLoad(changer);
    change->addtime = caddtime;
    change->loadName = scenename;
    // The search at the top of StartChange relies on exactly this name to refuse a second change.
    changer->setName("changer");
}

void ChangeScene::Start() {
    lastTime = engine::Time::realtimeSinceStartup();
}

void ChangeScene::Update() {
    double now = engine::Time::realtimeSinceStartup();
    // The speed is opacity per real second: 2 covers the screen in half a second.
    float step = static_cast<float>(now - lastTime) * addtime;
    lastTime = now;
    if (!isOut) {
        nowalpha -= step;
        if (nowalpha <= 0) {
            engine::Object::Destroy(gameObject());
        }
        return;
    }
    nowalpha += step;
    if (nowalpha < 1) {
        return;
    }
    // The direction turns before the load, so the next Update fades out and the scene is loaded
    // once. Opacity is cut back to 1 after any overshoot.
    isOut = false;
    nowalpha = 1;
    // Read before the load, while the scene being left is still the active one.
    lastSceneName = engine::SceneManager::GetActiveScene().name();
    tween::KillAll();
    engine::SceneManager::LoadScene(loadName);
}

void ChangeScene::OnGUI() {
    engine::Gui::setDepth(0);
    engine::Color previous = engine::Gui::color();
    engine::Gui::setColor({1, 1, 1, nowalpha});
    engine::Gui::DrawTexture(
        engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
        image);
    // The drawing colour is shared GUI state, so it is put back for whatever draws next.
    engine::Gui::setColor(previous);
}

} // namespace parkgame
