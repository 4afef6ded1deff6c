/*
 * Shows and hides a panel by driving its own tween and its listed tweens together, either animated
 * or as a jump to the end state. The m_isActive flag changes as soon as the call is made, so
 * during an animated hide it is already false while the object is still active. Deactivation then
 * comes from the own tween's end action.
 */
#include "src/ui/widget/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame::Orvane::Widget {

void Widget::Describe(engine::TypeBuilder<Widget>& t) {
    t.field("m_id", &Widget::m_id)
        .field("m_isActive", &Widget::m_isActive)
        .field("m_isPool", &Widget::m_isPool)
        .field("m_isDialog", &Widget::m_isDialog)
        .field("m_tween", &Widget::m_tween)
        .field("uiTweenList", &Widget::uiTweenList)
        .field("m_canvasGroup", &Widget::m_canvasGroup)
        .field("OnShow", &Widget::OnShow)
        .field("OnHide", &Widget::OnHide)
        .op("SetShow", &Widget::SetShow)
        .op("SetHide", &Widget::SetHide)
        .op("UpdateWidget", &Widget::UpdateWidget)
        .op("DestroyWidget", &Widget::DestroyWidget);
}

void Widget::Awake() {
    UITweens();
}

UITween* Widget::UITweens() {
    // An empty result is not remembered as final, so a tween added to the object later is still
    // found.
    if (!m_tween) {
        m_tween = GetComponent<UITween>();
    }
    return m_tween.get();
}

engine::CanvasGroup* Widget::CanvasGroup() {
    if (!m_canvasGroup) {
        m_canvasGroup = GetComponent<engine::CanvasGroup>();
    }
    if (!m_canvasGroup) {
        engine::Debug::LogError("<color=red>Attach a CanvasGroup to the panel </color>" + gameObject()->name(), this);
    }
    return m_canvasGroup.get();
}

bool Widget::Interactable() {
    engine::CanvasGroup* group = CanvasGroup();
    return group == nullptr || group->interactable;
}

void Widget::SetInteractable(bool interactable) {
    // Without a canvas group this changes nothing, though the lookup logs an error; Show comes
    // through here too.
    if (engine::CanvasGroup* group = CanvasGroup()) {
        group->interactable = interactable;
    }
}

void Widget::Show(bool IsPlayTween) {
    // Listeners run before the object is activated and before a tween moves, so they see the panel
    // as it was.
    OnShow.Invoke();
    gameObject()->SetActive(true);
    UITween* own = UITweens();
    // Showing again cancels what a hide under way was to do at its end.
    if (own != nullptr) {
        own->OverCallBack = nullptr;
    }
    if (IsPlayTween) {
        if (own != nullptr) {
            own->Show();
        }
        UITween::ShowTween(uiTweenList, true);
    } else {
        if (own != nullptr) {
            own->SetTarget();
        }
        UITween::SetTweenTarget(uiTweenList);
    }
    m_isActive = true;
    SetInteractable(true);
}

void Widget::Hide(bool IsPlayTween) {
    OnHide.Invoke();
    UITween* own = UITweens();
    if (IsPlayTween) {
        if (own != nullptr) {
            // The action is set before the hide starts, so it is in place however soon the hide
            // ends. It holds a reference to the object instead of this widget and tests it, since
            // the panel may be destroyed while the tween runs.
            engine::Ref<engine::GameObject> panel(gameObject());
            own->OverCallBack = [panel] {
                if (panel) {
                    panel->SetActive(false);
                }
            };
            own->Hide();
        }
        UITween::HideTween(uiTweenList, true);
    } else {
        if (own != nullptr) {
            own->SetHide();
        }
        UITween::SetTweenHide(uiTweenList);
        // The jump has no end to wait for, so the object is switched off here directly.
        gameObject()->SetActive(false);
    }
    m_isActive = false;
}

void Widget::DestroyWidget() {
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame::Orvane::Widget
