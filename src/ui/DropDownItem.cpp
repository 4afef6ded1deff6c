#include "src/ui/DropDownItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

std::string DropDownItem::CheckTargetSelect(const std::string& value) const {
    if (std::find(itemList.begin(), itemList.end(), value) != itemList.end()) {
        return value;
    }
    engine::Debug::LogError(gameObject()->name() + " didn't have a selection of Value(" + value + ")");
    return emptyValue;
}

void DropDownItem::setValue(const std::string& value) {
    std::string checked = CheckTargetSelect(value);
    if (checked == _value) {
        return;
    }
    _value = checked;
    ValueChangeEvent.Invoke(this);
}

void DropDownItem::Init(std::vector<std::string> items, const std::string& selected) {
    itemList = std::move(items);
    _value = selected;
    setValue(selected);
}

} // namespace parkgame
