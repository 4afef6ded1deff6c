#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "src/ui/widget/WidgetData.h"

namespace parkgame::Orvane::Widget {

// The panel records, loaded from a JSON file of the resources folder: {"database": [{"Id": "TopBar",
// "perfabPath": "UI/Widgets/TopBar", "PoolOnLoad": true, "dialogWidget": false}, ...]}. A bad record is
// reported with its index and left out; the others load.
class WidgetDatabase : public engine::Asset {
public:
    std::vector<WidgetData> database;

    const std::vector<WidgetData>& GetDatabase() const { return database; }
};

} // namespace parkgame::Orvane::Widget
