/*
 * Lays GUI items out in two steps. During a layout pass the placing calls only add items to the
 * tree of the current root, and EndPass then measures each tree from the leaves up and arranges it
 * from the root down. In the other passes the same calls walk those trees with one cursor per
 * group and get the stored rectangles back. A call that does not match the next stored item is
 * placed on the spot from how far its group is filled. BeginPass has to run first, because it
 * opens the screen's root and every placing call needs an open group.
 */
#include "engine/gui/GuiLayoutTree.h"

#include <algorithm>
#include <string>

#include "engine/gui/GuiContext.h"

namespace engine::detail {

namespace {

constexpr float kGap = 4;

bool IsSpace(const LayoutItem& item) {
    return item.kind == LayoutItemKind::Space || item.kind == LayoutItemKind::FlexibleSpace;
}

// Controls sit a small gap apart; a space is exactly as wide as asked.
float GapAfter(const std::vector<LayoutItem>& items, std::size_t index) {
    // The last item has no gap after it, so a group ends exactly where its last child ends.
    if (index + 1 >= items.size() || IsSpace(items[index]) || IsSpace(items[index + 1])) {
        return 0;
    }
    return kGap;
}

// "Along" is the direction in which a group lines up its children: y for a vertical group, x for a
// horizontal one. "Across" is the other.
float Along(const LayoutItem& group, Vector2 size) {
    return group.vertical() ? size.y : size.x;
}
float Across(const LayoutItem& group, Vector2 size) {
    return group.vertical() ? size.x : size.y;
}
bool ExpandsAlong(const LayoutItem& group, const LayoutItem& item) {
    return group.vertical() ? item.expandHeight : item.expandWidth;
}
bool ExpandsAcross(const LayoutItem& group, const LayoutItem& item) {
    return group.vertical() ? item.expandWidth : item.expandHeight;
}

// A negative or missing size is taken as 0, once reported.
std::vector<GuiLayoutOption> Checked(GuiLayoutOptions options) {
    std::vector<GuiLayoutOption> checked(options);
    for (GuiLayoutOption& option : checked) {
        const bool size = option.kind == GuiLayoutOption::Kind::Width || option.kind == GuiLayoutOption::Kind::Height;
        // Written as a negated comparison so that NaN, which fails every comparison, is caught as
        // well.
        if (size && !(option.value >= 0)) {
            GuiError("GuiLayoutOption: a size must be 0 or more, not " + std::to_string(option.value) + "; 0 is used");
            option.value = 0;
        }
    }
    return checked;
}

// Options act in the order given, so a later one wins: Width(50) then ExpandWidth(true) is at
// least 50 wide and may grow, while the reverse order stays at 50.
void ApplyOptions(LayoutItem& item, const std::vector<GuiLayoutOption>& options) {
    for (const GuiLayoutOption& option : options) {
        switch (option.kind) {
        case GuiLayoutOption::Kind::Width:
            item.size.x = option.value;
            item.expandWidth = false;
            break;
        case GuiLayoutOption::Kind::Height:
            item.size.y = option.value;
            item.expandHeight = false;
            break;
        case GuiLayoutOption::Kind::ExpandWidth:
            item.expandWidth = option.value != 0;
            break;
        case GuiLayoutOption::Kind::ExpandHeight:
            item.expandHeight = option.value != 0;
            break;
        }
    }
}

// Children are measured first, since the group's size is their sum along it and their maximum
// across it. A vertical group of two controls, 80x20 and 100x30, becomes 100 wide and 20 + 4 + 30
// = 54 high.
void Measure(LayoutItem& group) {
    if (!group.isGroup()) {
        return;
    }
    float along = 0;
    float across = 0;
    // Cleared first, because a group expands only if some child does or its own options say so.
    group.expandWidth = false;
    group.expandHeight = false;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
        LayoutItem& child = group.children[i];
        Measure(child);
        along += Along(group, child.size) + GapAfter(group.children, i);
        across = std::max(across, Across(group, child.size));
        group.expandWidth = group.expandWidth || child.expandWidth;
        group.expandHeight = group.expandHeight || child.expandHeight;
    }
    group.size = group.vertical() ? Vector2{across, along} : Vector2{along, across};
    // Has to come after the sums, which would otherwise overwrite a fixed width or height.
    ApplyOptions(group, group.options);
}

// Works from the top down, sharing the spare room equally among the children that expand along the
// group. In a horizontal group 200 wide with children of 50 and 60, 114 is used; if only the
// second expands, it gets the other 86 and becomes 146 wide.
void Arrange(LayoutItem& group, Rect rect) {
    group.rect = rect;
    if (!group.isGroup()) {
        return;
    }
    float used = 0;
    int expanding = 0;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
        used += Along(group, group.children[i].size) + GapAfter(group.children, i);
        expanding += ExpandsAlong(group, group.children[i]) ? 1 : 0;
    }
    const float room = group.vertical() ? rect.height : rect.width;
    // When the children need more than there is, the share is 0: they keep their sizes and run
    // past the group's edge.
    const float share = expanding > 0 ? std::max(0.0f, room - used) / static_cast<float>(expanding) : 0;
    float position = group.vertical() ? rect.y : rect.x;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
        LayoutItem& child = group.children[i];
        const float along = Along(group, child.size) + (ExpandsAlong(group, child) ? share : 0);
        const float across = ExpandsAcross(group, child) ? Across(group, rect.size()) : Across(group, child.size);
        Rect placed = group.vertical() ? Rect{rect.x, position, across, along} : Rect{position, rect.y, along, across};
        Arrange(child, placed);
        position += along + GapAfter(group.children, i);
    }
}

LayoutItem MakeGroup(bool vertical, Rect rect) {
    LayoutItem group;
    group.kind = vertical ? LayoutItemKind::Vertical : LayoutItemKind::Horizontal;
    group.rect = rect;
    return group;
}

} // namespace

void LayoutTree::Forget() {
    // The screen's root stays allocated and is refilled at the next pass, so a frame without
    // layout calls allocates nothing.
    if (!roots_.empty()) {
        roots_.resize(1);
    }
    // Makes the next BeginPass empty the kept root even if that is no layout pass; otherwise it
    // would hand out the last frame's rectangles.
    forgotten_ = true;
    used_ = false;
}

void LayoutTree::BeginPass(bool layoutPass, Rect screen) {
    layoutPass_ = layoutPass;
    strays_.clear();
    open_.clear();
    rootStarts_.clear();
    if (roots_.empty()) {
        roots_.push_back(std::make_unique<LayoutItem>(MakeGroup(true, screen)));
    } else if (layoutPass || forgotten_) {
        roots_.resize(1);
        *roots_.front() = MakeGroup(true, screen);
    }
    forgotten_ = false;
    // Place 0 is the screen's root, opened right below, so areas and windows are handed out from
    // 1.
    nextRoot_ = 1;
    OpenRoot(roots_.front().get());
}

int LayoutTree::EndPass() {
    // Each open root has one entry of its own in open_, so the difference counts just the groups.
    const int unclosed = static_cast<int>(open_.size() - rootStarts_.size());
    open_.clear();
    rootStarts_.clear();
    if (layoutPass_) {
        for (const auto& root : roots_) {
            Measure(*root);
            Arrange(*root, root->rect);
        }
    }
    return unclosed;
}

// Rewinds the root so that each pass hands out its children from the first. The pointer stays good
// while other roots are added, as roots live behind unique_ptr or in a deque.
LayoutItem& LayoutTree::OpenRoot(LayoutItem* root) {
    root->cursor = 0;
    root->filled = 0;
    rootStarts_.push_back(open_.size());
    open_.push_back(root);
    return *root;
}

// Later passes match roots by order alone; a matched root keeps the rectangle it was given in the
// layout pass.
std::size_t LayoutTree::BeginRoot(Rect rect) {
    const std::size_t place = rootStarts_.size();
    if (layoutPass_) {
        roots_.push_back(std::make_unique<LayoutItem>(MakeGroup(true, rect)));
        OpenRoot(roots_.back().get());
    } else if (nextRoot_ < roots_.size()) {
        OpenRoot(roots_[nextRoot_++].get());
    } else {
        OpenRoot(&strays_.emplace_back(MakeGroup(true, rect)));
    }
    return place;
}

int LayoutTree::EndRoot(std::size_t root) {
    if (root >= rootStarts_.size()) {
        return 0;
    }
    const std::size_t start = rootStarts_[root];
    // The root's own entry sits at start, hence the 1 taken off.
    const int unclosed = static_cast<int>(open_.size() - start) - 1;
    open_.resize(start);
    rootStarts_.resize(root);
    return unclosed;
}

Rect LayoutTree::Place(LayoutItem asked) {
    used_ = true;
    LayoutItem& group = Current();
    if (layoutPass_) {
        group.children.push_back(std::move(asked));
        // Positions are unknown until EndPass, so only the size means anything here.
        return Rect{0, 0, group.children.back().size.x, group.children.back().size.y};
    }
    Rect rect;
    // On a mismatch the cursor stays, so a later call of the awaited kind can still get its stored
    // rectangle.
    if (group.cursor < group.children.size() && group.children[group.cursor].kind == asked.kind) {
        rect = group.children[group.cursor++].rect;
    } else {
        rect = group.vertical() ? Rect{group.rect.x, group.rect.y + group.filled, asked.size.x, asked.size.y}
                                : Rect{group.rect.x + group.filled, group.rect.y, asked.size.x, asked.size.y};
    }
    // Kept for matched items too, so that an unseen one follows them. In a vertical group at y 10,
    // a control ending at 30 leaves 24, and an unseen item then goes to y 34.
    group.filled =
        (group.vertical() ? rect.yMax() - group.rect.y : rect.xMax() - group.rect.x) + (IsSpace(asked) ? 0 : kGap);
    return rect;
}

Rect LayoutTree::PlaceControl(Vector2 naturalSize, bool expandWidth, GuiLayoutOptions options) {
    LayoutItem asked;
    asked.size = naturalSize;
    asked.expandWidth = expandWidth;
    ApplyOptions(asked, Checked(options));
    return Place(std::move(asked));
}

void LayoutTree::PlaceSpace(float pixels) {
    LayoutItem asked;
    asked.kind = LayoutItemKind::Space;
    asked.size = Current().vertical() ? Vector2{0, pixels} : Vector2{pixels, 0};
    Place(std::move(asked));
}

void LayoutTree::PlaceFlexibleSpace() {
    LayoutItem asked;
    asked.kind = LayoutItemKind::FlexibleSpace;
    // Expands only along the group. Measure passes the wish on, so the group itself also asks for
    // spare room unless its options forbid it.
    asked.expandWidth = !Current().vertical();
    asked.expandHeight = Current().vertical();
    Place(std::move(asked));
}

void LayoutTree::BeginGroup(bool vertical, GuiLayoutOptions options) {
    used_ = true;
    LayoutItem asked = MakeGroup(vertical, Rect{});
    asked.options = Checked(options);
    if (layoutPass_) {
        Current().children.push_back(std::move(asked));
        // This pointer into the parent's vector holds while the group is open, because new
        // children then go to the innermost group and the parent's vector does not grow.
        open_.push_back(&Current().children.back());
        return;
    }
    LayoutItem& parent = Current();
    const bool seen = parent.cursor < parent.children.size() && parent.children[parent.cursor].kind == asked.kind;
    // Looked up before Place, which moves the cursor past this child.
    LayoutItem* group = seen ? &parent.children[parent.cursor] : nullptr;
    asked.rect = Place(asked);
    if (group == nullptr) {
        group = &strays_.emplace_back(std::move(asked));
    }
    group->cursor = 0;
    group->filled = 0;
    open_.push_back(group);
}

// A root's own entry does not count as a group, and groups of an outer root are out of reach.
const LayoutItem* LayoutTree::OpenGroup() const {
    if (rootStarts_.empty() || open_.size() <= rootStarts_.back() + 1) {
        return nullptr;
    }
    return open_.back();
}

void LayoutTree::EndGroup() {
    // Without this check a surplus call would pop the root itself and leave Current with the wrong
    // group or none.
    if (OpenGroup() != nullptr) {
        open_.pop_back();
    }
}

} // namespace engine::detail
