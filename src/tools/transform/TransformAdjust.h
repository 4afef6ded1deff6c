#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Types.h"

namespace parkgame {

enum class TransformAdjustSpace { World = 0, Self = 1, Local = 2 };
enum class TransformProperties { Position = 0, Rotaition = 1, Scale = 2 };
enum class TransformAdjustCalculation { Addition = 0, multiply = 1 };

// Adds to or multiplies one transform property of its object, in world, own or parent space.
class TransformAdjust : public engine::Behaviour {
    ENGINE_COMPONENT(TransformAdjust, engine::Behaviour)
public:
    TransformAdjustSpace targetSpace = TransformAdjustSpace::Self;
    TransformProperties targetProperties = TransformProperties::Position;
    TransformAdjustCalculation targetCaculation = TransformAdjustCalculation::Addition;
    engine::Vector3 adjustValue{0, 0, 0};

    static void Describe(engine::TypeBuilder<TransformAdjust>& t);

    // Position and rotation in world space for `World`, else local; the scale is always local.
    engine::Vector3 CurrentValue() const;
    void setCurrentValue(engine::Vector3 value);
    void Adjust();
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::TransformAdjustSpace, {parkgame::TransformAdjustSpace::World, "World"},
                  {parkgame::TransformAdjustSpace::Self, "Self"}, {parkgame::TransformAdjustSpace::Local, "Local"})
ENGINE_ENUM_NAMES(parkgame::TransformProperties, {parkgame::TransformProperties::Position, "Position"},
                  {parkgame::TransformProperties::Rotaition, "Rotaition"},
                  {parkgame::TransformProperties::Scale, "Scale"})
ENGINE_ENUM_NAMES(parkgame::TransformAdjustCalculation, {parkgame::TransformAdjustCalculation::Addition, "Addition"},
                  {parkgame::TransformAdjustCalculation::multiply, "multiply"})
