/*
 * Gives panels of different classes one abstract face with no state of its own, so that an owner
 * can identify, switch, show, hide, update and delete them without knowing their concrete types.
 */
#pragma once

#include "src/ui/widget/WidgetName.h"

namespace parkgame::Orvane::Widget {

// What the widget manager asks of a panel.
class IWidget {
public:
    virtual ~IWidget() = default;
    virtual WidgetName Id() const = 0;
    virtual void setId(WidgetName id) = 0;
    virtual bool IsActive() const = 0;
    virtual void setIsActive(bool active) = 0;
    virtual bool IsPoolOnLoad() const = 0;
    virtual void setIsPoolOnLoad(bool pool) = 0;
    virtual void Init() = 0;
    virtual void Show(bool IsPlayTween) = 0;
    virtual void Hide(bool IsPlayTween) = 0;
    virtual void UpdateWidget() = 0;
    virtual void DestroyWidget() = 0;
};

} // namespace parkgame::Orvane::Widget
