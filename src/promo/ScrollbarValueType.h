#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// Which scrollbar value is the start of a list.
enum class ScrollbarValueType { ZeroToOne = 0, OneToZero = 1 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::ScrollbarValueType, {parkgame::ScrollbarValueType::ZeroToOne, "ZeroToOne"},
                  {parkgame::ScrollbarValueType::OneToZero, "OneToZero"})
