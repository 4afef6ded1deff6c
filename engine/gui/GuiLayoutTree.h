#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/gui/GuiLayoutOption.h"

namespace engine::detail {

enum class LayoutItemKind { Control, Space, FlexibleSpace, Horizontal, Vertical };

struct LayoutItem {
    LayoutItemKind kind = LayoutItemKind::Control;
    // The natural or fixed size, and whether the item takes a share of the room left over.
    Vector2 size{0, 0};
    bool expandWidth = false;
    bool expandHeight = false;
    // A group's options, applied once its children are measured.
    std::vector<GuiLayoutOption> options;
    Rect rect;
    std::vector<LayoutItem> children;
    // In an event pass: the next child to hand out, and how far along the group the items handed out reach.
    std::size_t cursor = 0;
    float filled = 0;

    bool isGroup() const { return kind == LayoutItemKind::Horizontal || kind == LayoutItemKind::Vertical; }
    bool vertical() const { return kind == LayoutItemKind::Vertical; }
};

// The automatic layout. The layout pass gathers what every layout call asks for into one tree per root (the
// screen, each area and each window, in the order they are begun) and, when the pass ends, gives every item its
// rectangle. The other passes of the frame walk the same trees in the same order and hand those rectangles out.
// A call the layout pass did not see (the OnGUI code changed its mind within the frame) is placed after the
// items before it at its natural size.
class LayoutTree {
public:
    // Whether any layout call was made since the last Forget.
    bool used() const { return used_; }
    // Drops the trees and the use, so that the next passes place everything as the layout pass did not see it.
    void Forget();
    void BeginPass(bool layoutPass, Rect screen);
    // Returns how many groups were begun and not ended.
    int EndPass();
    // The rectangle is in the coordinates of the area or window that the root fills. Returns the root's place,
    // which EndRoot takes.
    std::size_t BeginRoot(Rect rect);
    // Ends the root and whatever was begun inside it and not ended; returns how many of those there were.
    int EndRoot(std::size_t root);
    std::size_t openRoots() const { return rootStarts_.size(); }

    Rect PlaceControl(Vector2 naturalSize, bool expandWidth, GuiLayoutOptions options);
    void PlaceSpace(float pixels);
    void PlaceFlexibleSpace();
    void BeginGroup(bool vertical, GuiLayoutOptions options);
    // The innermost group of the current root, or null when none is open.
    const LayoutItem* OpenGroup() const;
    void EndGroup();

private:
    LayoutItem& Current() { return *open_.back(); }
    Rect Place(LayoutItem asked);
    LayoutItem& OpenRoot(LayoutItem* root);

    bool layoutPass_ = false;
    bool used_ = false;
    bool forgotten_ = false;
    std::vector<std::unique_ptr<LayoutItem>> roots_;
    std::size_t nextRoot_ = 0;
    // Roots and groups the layout pass did not see.
    std::deque<LayoutItem> strays_;
    // The groups open now, innermost last, and where in that list each open root starts.
    std::vector<LayoutItem*> open_;
    std::vector<std::size_t> rootStarts_;
};

} // namespace engine::detail
