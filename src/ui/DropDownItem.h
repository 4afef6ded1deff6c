#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/DropDownItemElement.h"

namespace parkgame {

// A drop-down list of texts, or of the names of an enumeration, with a value-change event that passes
// the drop-down itself. The options are copies of a template laid out from the selection box in one
// direction; while open, the list and a screen-wide backdrop are lifted above the rest of the canvas.
class DropDownItem : public engine::Behaviour {
    ENGINE_COMPONENT(DropDownItem, engine::Behaviour)
public:
    enum class DropDownDirction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    using ItemValueChangeEvent = engine::Event<DropDownItem*>;
    using Listener = ItemValueChangeEvent::Listener;

    static inline const std::string emptyValue;
    // Seconds of animation per unit of change.
    static constexpr float foldTweenTime = 0.5f;

    bool alignElementWithContent = true;
    bool AutoInit = false;
    float autoInitDelayTime = 0;
    bool foldFlag = true;
    engine::Vector3 foldScale{1, 0, 1};
    engine::Vector3 unfoldScale{1, 1, 1};
    DropDownDirction direction = DropDownDirction::Down;
    engine::Vector3 foldArrowRotation{0, 0, 90};
    engine::Vector3 unfoldArrowRotation{0, 0, 0};
    engine::Ref<engine::RectTransform> foldArrowFlag;
    engine::Ref<DropDownItemElement> selectValue;
    engine::Ref<DropDownItemElement> itemPrefab;
    engine::Ref<engine::RectTransform> itemButtonRoot;
    engine::Ref<engine::RectTransform> menuBgMask;
    engine::Ref<engine::Transform> _menuRoot;
    engine::Vector3 offset{0, 0, 0};
    engine::Vector3 interval{0, 0, 0};
    std::vector<std::string> itemList;
    std::vector<engine::Ref<DropDownItemElement>> itemButtons;
    ItemValueChangeEvent ValueChangeEvent;
    engine::Ref<engine::Canvas> _rootCanvas;
    // The home of the menu root and of the backdrop, recorded when the list is first lifted.
    int oldSiblingIndex = -1;
    engine::Ref<engine::Transform> oldParent;

    static void Describe(engine::TypeBuilder<DropDownItem>& t);

    const std::string& Value() const { return _value; }
    // Selects a text of the list and tells the listeners when the selection changed; a text that is not
    // in the list selects nothing.
    void setValue(const std::string& value);
    // The text itself when the list has it; otherwise an error and "".
    std::string CheckTargetSelect(const std::string& value) const;

    void Init();
    // A selection that the list lacks becomes its first entry.
    void Init(std::vector<std::string> items);
    void Init(const std::string& selected);
    void Init(std::vector<std::string> items, const std::string& selected);
    static void Init(const std::vector<std::string>& items, const std::string& selected,
                     const std::vector<DropDownItem*>& dropDowns);
    static void AddListener(const Listener& listener, const std::vector<DropDownItem*>& dropDowns);

    template <engine::NamedEnum EnumType> void Init(EnumType value) {
        Init(GetEnumStringList<EnumType>(), engine::EnumToString(value));
    }
    template <engine::NamedEnum EnumType>
    static void Init(EnumType value, const std::vector<DropDownItem*>& dropDowns) {
        Init(GetEnumStringList<EnumType>(), engine::EnumToString(value), dropDowns);
    }
    template <engine::NamedEnum EnumType>
    static void Init(const std::vector<EnumType>& values, EnumType value, const std::vector<DropDownItem*>& dropDowns) {
        std::vector<std::string> names;
        for (EnumType listed : values) {
            names.push_back(engine::EnumToString(listed));
        }
        Init(names, engine::EnumToString(value), dropDowns);
    }
    // The names by ascending value.
    template <engine::NamedEnum EnumType> static std::vector<std::string> GetEnumStringList() {
        auto entries = engine::EnumEntries<EnumType>();
        std::vector<std::pair<EnumType, std::string_view>> sorted(entries.begin(), entries.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (const auto& entry : sorted) {
            names.emplace_back(entry.second);
        }
        return names;
    }
    // Throws std::invalid_argument when the selection is no name of the enumeration.
    template <engine::NamedEnum EnumType> EnumType GetEnumValue() const {
        if (std::optional<EnumType> parsed = engine::EnumParse<EnumType>(_value)) {
            return *parsed;
        }
        throw std::invalid_argument("Requested value '" + _value + "' was not found.");
    }
    template <engine::NamedEnum EnumType> bool TryGetEnumValue(EnumType& value) const {
        try {
            value = GetEnumValue<EnumType>();
            return true;
        } catch (const std::invalid_argument& failure) {
            ReportParseFailure(TypeName(typeid(EnumType)), failure.what());
            return false;
        }
    }

    void ToggleFold(bool fold);
    void ToggleFold() { ToggleFold(!foldFlag); }
    void OnElementToggle(DropDownItemElement* element);
    void UpdateSizeInfo(DropDownDirction layoutDirection);
    void UpdateSizeInfo() { UpdateSizeInfo(direction); }
    void UpdateSelectText();
    void SetSortOrder(bool topFlag);
    static void SetAnchorAndPivot(engine::RectTransform* rect, engine::Vector3 point);
    engine::Transform* menuRoot();
    engine::Canvas* rootCanvas();

    void Start() override;

private:
    void ReportParseFailure(const std::string& typeName, const std::string& message) const;
    static std::string TypeName(const std::type_info& type);
    void AlignWithBox(engine::RectTransform* rect, engine::Vector2 box) const;
    void BuildOptions();

    std::string _value;
    engine::Ref<engine::Transform> oldMaskParent;
    int oldMaskSiblingIndex = -1;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::DropDownItem::DropDownDirction, {parkgame::DropDownItem::DropDownDirction::Up, "Up"},
                  {parkgame::DropDownItem::DropDownDirction::Down, "Down"},
                  {parkgame::DropDownItem::DropDownDirction::Left, "Left"},
                  {parkgame::DropDownItem::DropDownDirction::Right, "Right"})
