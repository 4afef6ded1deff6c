#pragma once

#include <string>

#include "engine/core/TypeInfo.h"
#include "src/ui/widget/WidgetName.h"

namespace parkgame::Orvane::Widget {

// One panel of the database: its template, whether its instance is kept for reuse, whether it is a
// dialog.
struct WidgetData {
    WidgetName Id = WidgetName::None;
    std::string perfabPath;
    bool PoolOnLoad = false;
    bool dialogWidget = false;

    static void Describe(engine::RecordBuilder<WidgetData>& t) {
        t.field("Id", &WidgetData::Id)
            .field("perfabPath", &WidgetData::perfabPath)
            .field("PoolOnLoad", &WidgetData::PoolOnLoad)
            .field("dialogWidget", &WidgetData::dialogWidget);
    }
};

} // namespace parkgame::Orvane::Widget
