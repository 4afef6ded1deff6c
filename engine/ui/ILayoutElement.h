#pragma once

namespace engine {

// What an object asks of a layout group: its minimum, preferred and flexible sizes. A negative
// value means "no opinion"; when several components of one object answer, the highest priority
// with an opinion wins, and among equals the largest value.
class ILayoutElement {
public:
    // Called before the sizes are read, children before parents, width before height.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;

protected:
    ~ILayoutElement() = default;
};

} // namespace engine
