#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace parkgame {

// A drop-down list of texts with a value-change event that passes the drop-down itself.
class DropDownItem : public engine::Behaviour {
    ENGINE_COMPONENT(DropDownItem, engine::Behaviour)
public:
    using ItemValueChangeEvent = engine::Event<DropDownItem*>;

    static inline const std::string emptyValue;

    std::vector<std::string> itemList;
    ItemValueChangeEvent ValueChangeEvent;

    static void Describe(engine::TypeBuilder<DropDownItem>& t) {
        t.field("itemList", &DropDownItem::itemList).field("ValueChangeEvent", &DropDownItem::ValueChangeEvent);
    }

    const std::string& Value() const { return _value; }
    // Selects a text of the list and tells the listeners when the selection changed; a text that is not
    // in the list selects nothing.
    void setValue(const std::string& value);
    // The text itself when the list has it; otherwise an error and "".
    std::string CheckTargetSelect(const std::string& value) const;
    void Init(std::vector<std::string> items, const std::string& selected);

private:
    std::string _value;
};

} // namespace parkgame
