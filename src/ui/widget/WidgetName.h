/*
 * Numbers the menu panels and pairs the values with their texts for data and logs.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace parkgame::Orvane::Widget {

// The panels of the menu scenes. 5 to 8 are free.
enum class WidgetName : std::int32_t {
    TopBar = 0,
    ShopPanle = 1,
    SettingPanel = 2,
    DailyPanel = 3,
    LevelSelectPanel = 4,
    // Stands for no panel: the default id of records and requests, and as compositieId the sign
    // that no composite is involved.
    None = 9,
};

} // namespace parkgame::Orvane::Widget

// A new enumerator needs its pair here too.
ENGINE_ENUM_NAMES(parkgame::Orvane::Widget::WidgetName, {parkgame::Orvane::Widget::WidgetName::TopBar, "TopBar"},
                  {parkgame::Orvane::Widget::WidgetName::ShopPanle, "ShopPanle"},
                  {parkgame::Orvane::Widget::WidgetName::SettingPanel, "SettingPanel"},
                  {parkgame::Orvane::Widget::WidgetName::DailyPanel, "DailyPanel"},
                  {parkgame::Orvane::Widget::WidgetName::LevelSelectPanel, "LevelSelectPanel"},
                  {parkgame::Orvane::Widget::WidgetName::None, "None"})
