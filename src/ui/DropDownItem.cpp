/*
 * Builds a drop-down's options from a list of texts, tracks the selected text and animates opening
 * and closing. The instance Init overloads end in the one taking a list and a selection, which
 * builds the options, lays them out, settles the selection and then folds the list, in that order
 * because each step uses results of the one before. A toggled option reaches setValue through
 * OnElementToggle, and setValue tells the listeners. ToggleFold first moves the list and backdrop
 * within the hierarchy, then starts the tweens.
 */
#include "src/ui/DropDownItem.h"

#include <cmath>
#include <cxxabi.h>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"

namespace parkgame {

namespace {

using Direction = DropDownItem::DropDownDirction;

bool Vertical(Direction direction) {
    return direction == Direction::Up || direction == Direction::Down;
}

// Gives the point, as fractions of width and height, that stays fixed while the list grows away
// from the box. Down yields (0.5, 1), the middle of the top edge, so options extend downwards from
// there. Right shares the final return with any value outside the enumeration.
engine::Vector3 PinPoint(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {0.5f, 0, 0};
    case Direction::Down:
        return {0.5f, 1, 0};
    case Direction::Left:
        return {1, 0.5f, 0};
    case Direction::Right:
        break;
    }
    return {0, 0.5f, 0};
}

float Length(engine::Vector3 value) {
    return std::sqrt(value.x * value.x + value.y * value.y + value.z * value.z);
}

std::string RealTime() {
    return engine::text::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

// Moves `child` under `parent` keeping its world placement, at `index` (the end for -1).
void MoveUnder(engine::Transform* child, engine::Transform* parent, int index) {
    // An object cannot be its own parent; this case arises when the menu root is itself the top of
    // the canvas.
    if (child == nullptr || child == parent) {
        return;
    }
    child->SetParent(parent, true);
    if (index < 0) {
        child->SetAsLastSibling();
    } else {
        child->SetSiblingIndex(index);
    }
}

} // namespace

// Registers the fields and operations under their names. The casts pick the overloads without
// parameters, as Init and ToggleFold have several. Values worked out while building, such as
// offset, interval and itemButtons, are not registered.
void DropDownItem::Describe(engine::TypeBuilder<DropDownItem>& t) {
    t.field("alignElementWithContent", &DropDownItem::alignElementWithContent)
        .field("AutoInit", &DropDownItem::AutoInit)
        .field("autoInitDelayTime", &DropDownItem::autoInitDelayTime)
        .field("foldFlag", &DropDownItem::foldFlag)
        .field("foldScale", &DropDownItem::foldScale)
        .field("unfoldScale", &DropDownItem::unfoldScale)
        .field("direction", &DropDownItem::direction)
        .field("foldArrowRotation", &DropDownItem::foldArrowRotation)
        .field("unfoldArrowRotation", &DropDownItem::unfoldArrowRotation)
        .field("foldArrowFlag", &DropDownItem::foldArrowFlag)
        .field("selectValue", &DropDownItem::selectValue)
        .field("itemPrefab", &DropDownItem::itemPrefab)
        .field("itemButtonRoot", &DropDownItem::itemButtonRoot)
        .field("menuBgMask", &DropDownItem::menuBgMask)
        .field("_menuRoot", &DropDownItem::_menuRoot)
        .field("itemList", &DropDownItem::itemList)
        .field("ValueChangeEvent", &DropDownItem::ValueChangeEvent)
        .op("Init", static_cast<void (DropDownItem::*)()>(&DropDownItem::Init))
        .op("ToggleFold", static_cast<void (DropDownItem::*)()>(&DropDownItem::ToggleFold))
        .op("OnElementToggle", &DropDownItem::OnElementToggle)
        .op("UpdateSelectText", &DropDownItem::UpdateSelectText);
}

void DropDownItem::Start() {
    if (!AutoInit) {
        return;
    }
    // The delayed call may run after this object is destroyed, so it holds a Ref and tests it
    // instead of capturing a bare pointer.
    engine::Ref<DropDownItem> self(this);
    tween::DelayedCall(
        autoInitDelayTime,
        [self] {
            if (self) {
                self->Init();
            }
        },
        true);
}

// ---- the selection ----

std::string DropDownItem::CheckTargetSelect(const std::string& value) const {
    if (std::find(itemList.begin(), itemList.end(), value) != itemList.end()) {
        return value;
    }
    engine::Debug::LogError(gameObject()->name() + " didn't have a selection of Value(" + value + ")", this);
    return emptyValue;
}

void DropDownItem::setValue(const std::string& value) {
    // The comparison uses the checked text, so an unknown text counts as a change to emptyValue
    // unless that is already the selection.
    std::string checked = CheckTargetSelect(value);
    if (checked == _value) {
        return;
    }
    // Stored before the event so that listeners read the new Value(). The texts are refreshed
    // afterwards from _value, so a listener that selects something else still leaves the display
    // matching the final selection.
    _value = checked;
    ValueChangeEvent.Invoke(this);
    UpdateSelectText();
}

void DropDownItem::UpdateSelectText() {
    if (selectValue) {
        selectValue->setText(_value);
    }
    for (const engine::Ref<DropDownItemElement>& option : itemButtons) {
        if (option) {
            // Options are matched by text, so entries with equal texts are all marked. Setting
            // them without an event keeps this refresh from coming back as a new selection.
            option->SetToggleWithoutEvent(option->text() == _value);
        }
    }
}

void DropDownItem::OnElementToggle(DropDownItemElement* element) {
    // Starts one past the last option, meaning not found; a null or foreign element leaves it
    // there.
    std::size_t position = itemButtons.size();
    for (std::size_t index = 0; index < itemButtons.size(); ++index) {
        if (element != nullptr && itemButtons[index].get() == element) {
            position = index;
            break;
        }
    }
    // Needed even though setValue refreshes the marks: choosing the current option again changes
    // no value, so setValue returns early and only this loop switches that option back on.
    for (std::size_t index = 0; index < itemButtons.size(); ++index) {
        if (itemButtons[index]) {
            itemButtons[index]->SetToggleWithoutEvent(index == position);
        }
    }
    setValue(position < itemList.size() ? itemList[position] : emptyValue);
}

void DropDownItem::ReportParseFailure(const std::string& typeName, const std::string& message) const {
    engine::Debug::LogError("Parse Value(" + _value + ") to  EnumType(" + typeName + ") Exception :" + message,
                            gameObject());
}

// Turns a type into its unqualified readable name: parkgame::DropDownItem::DropDownDirction gives
// DropDownDirction. If demangling fails, the raw name is used.
std::string DropDownItem::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, which the caller must release with free, hence
    // the custom deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// ---- building ----

void DropDownItem::Init() {
    // The list is passed by value, so the copy can safely be moved back into itemList later.
    Init(itemList);
}

void DropDownItem::Init(std::vector<std::string> items) {
    if (!items.empty() && std::find(items.begin(), items.end(), _value) == items.end()) {
        // Assigned directly, without the event: the later setValue finds the same text and stays
        // silent. An empty list leaves the old selection to be checked there.
        _value = items.front();
    }
    // A separate copy, because a reference to _value would change while the selection is being
    // settled.
    std::string selected = _value;
    Init(std::move(items), selected);
}

void DropDownItem::Init(const std::string& selected) {
    Init(itemList, selected);
}

// Gives each drop-down its own copy of the list. A null entry is reported with its index and
// skipped, so the others are still set up.
void DropDownItem::Init(const std::vector<std::string>& items, const std::string& selected,
                        const std::vector<DropDownItem*>& dropDowns) {
    for (std::size_t index = 0; index < dropDowns.size(); ++index) {
        if (dropDowns[index] == nullptr) {
            engine::Debug::LogError("Init items Null Element Item At Index " + std::to_string(index) + " -> " +
                                    RealTime());
            continue;
        }
        dropDowns[index]->Init(items, selected);
    }
}

void DropDownItem::AddListener(const Listener& listener, const std::vector<DropDownItem*>& dropDowns) {
    for (std::size_t index = 0; index < dropDowns.size(); ++index) {
        if (dropDowns[index] == nullptr) {
            engine::Debug::LogError("AddListener items Null Element Item At Index " + std::to_string(index) + " -> " +
                                    RealTime());
            continue;
        }
        dropDowns[index]->ValueChangeEvent.AddListener(listener);
    }
}

// The full setup, which can be repeated on a drop-down already in use. It replaces the list,
// reuses existing options and always ends folded.
void DropDownItem::Init(std::vector<std::string> items, const std::string& selected) {
    itemList = std::move(items);
    if (itemPrefab) {
        // The template only serves as a source for copies; UpdateSizeInfo activates the copies
        // themselves.
        itemPrefab->gameObject()->SetActive(false);
    }
    BuildOptions();
    // Must follow BuildOptions, since the container's length depends on the number of options, and
    // precede the scale below, since it sets foldScale for the direction.
    UpdateSizeInfo(direction);
    if (itemButtonRoot) {
        // A tween still running from an earlier toggle would overwrite the scale set next.
        tween::Kill(itemButtonRoot.get());
        itemButtonRoot->setLocalScale(foldFlag ? foldScale : unfoldScale);
    }
    // Storing the text first makes setValue silent for a valid selection. A text missing from the
    // list differs from its checked result, so it is replaced and the listeners are told.
    _value = selected;
    setValue(selected);
    // setValue skips its own refresh when nothing changed, yet the options may be new or renamed.
    UpdateSelectText();
    ToggleFold(true);
}

// Matches only the side across the list's direction: options stacked vertically take the box's
// width and keep their own height, and horizontal ones take its height.
void DropDownItem::AlignWithBox(engine::RectTransform* rect, engine::Vector2 box) const {
    if (rect == nullptr || !alignElementWithContent) {
        return;
    }
    if (Vertical(direction)) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, box.x);
    } else {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, box.y);
    }
}

// Brings the options in line with itemList while reusing those that exist. With 5 options and 3
// texts, the last 2 are destroyed; with 2 options and 4 texts, 2 copies are added.
void DropDownItem::BuildOptions() {
    engine::Vector2 box = selectValue ? selectValue->size() : engine::Vector2{0, 0};
    AlignWithBox(itemButtonRoot.get(), box);
    AlignWithBox(itemPrefab ? itemPrefab->elementRect() : nullptr, box);
    // Destroyed options go first, so the loops below can use the remaining ones without a null
    // test.
    std::erase_if(itemButtons, [](const engine::Ref<DropDownItemElement>& option) { return !option; });
    while (itemButtons.size() > itemList.size()) {
        engine::Object::Destroy(itemButtons.back()->gameObject());
        itemButtons.pop_back();
    }
    for (std::size_t index = 0; index < itemList.size(); ++index) {
        // Copies are appended one at a time, so the index can reach the size but never pass it.
        if (index == itemButtons.size()) {
            // Without a template or container no copy can be made; the options that already exist
            // have been updated by now.
            if (!itemPrefab || !itemButtonRoot) {
                return;
            }
            engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(itemPrefab->gameObject(),
                                                                               itemButtonRoot.get(), false);
            auto* option = copy->GetComponent<DropDownItemElement>();
            // The copy starts unselected whatever the template's state, and without raising an
            // event.
            option->SetToggleWithoutEvent(false);
            option->transform()->setLocalScale(itemPrefab->transform()->localScale());
            itemButtons.emplace_back(option);
        }
        DropDownItemElement* option = itemButtons[index].get();
        option->setText(itemList[index]);
        AlignWithBox(option->elementRect(), box);
    }
}

// Equal minimum and maximum anchors tie the rectangle to a single point, so its size does not
// stretch with the parent. The z of the point is unused.
void DropDownItem::SetAnchorAndPivot(engine::RectTransform* rect, engine::Vector3 point) {
    if (rect == nullptr) {
        return;
    }
    engine::Vector2 flat{point.x, point.y};
    rect->setAnchorMin(flat);
    rect->setAnchorMax(flat);
    rect->setPivot(flat);
}

// Lays the options out in a row beginning just past the selection box. For Down with a box 40
// high, a template 30 high and 3 options, offset is -40 and interval -30, which puts the options
// at -40, -70 and -100.
void DropDownItem::UpdateSizeInfo(DropDownDirction layoutDirection) {
    direction = layoutDirection;
    engine::Vector2 box = selectValue ? selectValue->size() : engine::Vector2{0, 0};
    engine::Vector2 step = itemPrefab ? itemPrefab->size() : engine::Vector2{0, 0};
    switch (direction) {
    case Direction::Up:
        offset = {0, box.y, 0};
        interval = {0, step.y, 0};
        break;
    case Direction::Down:
        offset = {0, -box.y, 0};
        interval = {0, -step.y, 0};
        break;
    case Direction::Left:
        offset = {-box.x, 0, 0};
        interval = {-step.x, 0, 0};
        break;
    case Direction::Right:
        offset = {box.x, 0, 0};
        interval = {step.x, 0, 0};
        break;
    }
    bool vertical = Vertical(direction);
    // Overwrites any foldScale set earlier: the list collapses only along its own direction.
    foldScale = vertical ? engine::Vector3{1, 0, 1} : engine::Vector3{0, 1, 1};
    engine::Vector3 point = PinPoint(direction);
    auto count = static_cast<float>(itemButtons.size());
    if (itemButtonRoot) {
        SetAnchorAndPivot(itemButtonRoot.get(), point);
        // The container spans the box as well as the options: in the example above, -40 + 3 * -30
        // = -130, so its height is 130.
        engine::Vector3 reach = offset + interval * count;
        itemButtonRoot->SetSizeWithCurrentAnchors(
            vertical ? engine::RectTransform::Axis::Vertical : engine::RectTransform::Axis::Horizontal,
            std::fabs(vertical ? reach.y : reach.x));
        itemButtonRoot->setAnchoredPosition3D({0, 0, 0});
    }
    if (itemPrefab) {
        itemPrefab->elementRect()->setAnchoredPosition3D({0, 0, 0});
        SetAnchorAndPivot(itemPrefab->elementRect(), point);
    }
    for (std::size_t index = 0; index < itemButtons.size(); ++index) {
        DropDownItemElement* option = itemButtons[index].get();
        SetAnchorAndPivot(option->elementRect(), point);
        option->elementRect()->setAnchoredPosition3D(offset + interval * static_cast<float>(index));
        option->gameObject()->SetActive(true);
    }
}

// ---- folding ----

engine::Transform* DropDownItem::menuRoot() {
    // Without an assigned menu root, the drop-down's own transform is the part that gets lifted.
    if (!_menuRoot) {
        _menuRoot = transform();
    }
    return _menuRoot.get();
}

engine::Canvas* DropDownItem::rootCanvas() {
    if (_rootCanvas) {
        return _rootCanvas.get();
    }
    // Looks on the topmost object first, then below it, inactive objects included. The result is
    // kept, and is null when there is no canvas.
    engine::Transform* top = transform()->root();
    _rootCanvas = top->GetComponent<engine::Canvas>();
    if (!_rootCanvas) {
        _rootCanvas = top->GetComponentInChildren<engine::Canvas>(true);
    }
    return _rootCanvas.get();
}

// Lifts the menu root and backdrop to the top of the canvas, or returns them to their homes.
// Without a canvas nothing is lifted, though the backdrop is still shown or hidden.
void DropDownItem::SetSortOrder(bool topFlag) {
    engine::Transform* root = menuRoot();
    engine::Transform* mask = menuBgMask ? menuBgMask.get() : nullptr;
    // The homes are those found when the list is first lifted; putting both back there (the backdrop
    // first, as it may hold the menu root) can never make an object its own ancestor.
    if (oldSiblingIndex < 0) {
        oldSiblingIndex = root->GetSiblingIndex();
        oldParent = root->parent();
        if (mask != nullptr) {
            oldMaskParent = mask->parent();
            oldMaskSiblingIndex = mask->GetSiblingIndex();
        }
    }
    if (mask != nullptr) {
        mask->gameObject()->SetActive(topFlag);
    }
    if (topFlag) {
        engine::Canvas* canvas = rootCanvas();
        engine::Transform* top = canvas != nullptr ? canvas->transform() : nullptr;
        if (top != nullptr) {
            // Each becomes the last child in turn, so the backdrop ends up just before the menu
            // root and does not cover it.
            MoveUnder(mask, top, -1);
            MoveUnder(root, top, -1);
        }
    } else {
        MoveUnder(mask, oldMaskParent.get(), oldMaskSiblingIndex);
        MoveUnder(root, oldParent.get(), oldSiblingIndex);
    }
    if (mask != nullptr) {
        // Reparenting kept the backdrop's world placement, so it is stretched again to fill
        // whichever parent it now has.
        menuBgMask->setAnchoredPosition({0, 0});
        menuBgMask->setAnchorMin({0, 0});
        menuBgMask->setAnchorMax({1, 1});
        menuBgMask->setOffsetMin({0, 0});
        menuBgMask->setOffsetMax({0, 0});
    }
}

void DropDownItem::ToggleFold(bool fold) {
    // Comes before the tweens, so the scale and rotation distances are measured after the move.
    // When folding, the list is therefore already back home while it shrinks.
    SetSortOrder(!fold);
    foldFlag = fold;
    if (itemButtonRoot) {
        engine::RectTransform* container = itemButtonRoot.get();
        tween::Kill(container);
        engine::Vector3 scale = fold ? foldScale : unfoldScale;
        // Time follows the distance left: a fully open list at (1, 1, 1) folding to (1, 0, 1)
        // takes 1 * 0.5 = 0.5 seconds, and one caught halfway takes 0.25.
        tween::Scale(container, scale, Length(container->localScale() - scale) * foldTweenTime);
        // The fade is optional and happens only if the container has a CanvasGroup.
        if (auto* group = container->GetComponent<engine::CanvasGroup>()) {
            tween::Kill(group);
            float alpha = fold ? 0.0f : 1.0f;
            tween::Fade(group, alpha, std::fabs(group->alpha - alpha) * foldTweenTime);
        }
    }
    if (foldArrowFlag) {
        engine::RectTransform* arrow = foldArrowFlag.get();
        tween::Kill(arrow);
        engine::Vector3 rotation = fold ? foldArrowRotation : unfoldArrowRotation;
        float span = Length(foldArrowRotation - unfoldArrowRotation);
        // Equal rotations leave nothing to turn.
        float share = span > 0 ? Length(arrow->localEulerAngles() - rotation) / span : 0;
        tween::RotateLocal(arrow, rotation, share * foldTweenTime);
    }
}

} // namespace parkgame
