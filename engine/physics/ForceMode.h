#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How a force or torque given to a rigid body is taken: a force or an acceleration acts over the next
// physics step; an impulse or a velocity change acts at once. Forces and impulses depend on the mass,
// accelerations and velocity changes do not.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

} // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, {engine::ForceMode::Force, "Force"}, {engine::ForceMode::Impulse, "Impulse"},
                  {engine::ForceMode::VelocityChange, "VelocityChange"},
                  {engine::ForceMode::Acceleration, "Acceleration"})
