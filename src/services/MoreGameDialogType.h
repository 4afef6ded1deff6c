#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// The kinds of more-games page: the cross-promotion manager's tabbed window, or the more-games panel.
enum class MoreGameDialogType { TapSperatorMoreGame = 0, SplashMoreGameList = 1 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::MoreGameDialogType,
                  {parkgame::MoreGameDialogType::TapSperatorMoreGame, "TapSperatorMoreGame"},
                  {parkgame::MoreGameDialogType::SplashMoreGameList, "SplashMoreGameList"})
