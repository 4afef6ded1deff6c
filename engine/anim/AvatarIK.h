#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The limbs that inverse kinematics can pin to a point.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// The joints that tell inverse kinematics which way a limb bends.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

} // namespace engine

ENGINE_ENUM_NAMES(engine::AvatarIKGoal, {engine::AvatarIKGoal::LeftFoot, "LeftFoot"},
                  {engine::AvatarIKGoal::RightFoot, "RightFoot"}, {engine::AvatarIKGoal::LeftHand, "LeftHand"},
                  {engine::AvatarIKGoal::RightHand, "RightHand"})
ENGINE_ENUM_NAMES(engine::AvatarIKHint, {engine::AvatarIKHint::LeftKnee, "LeftKnee"},
                  {engine::AvatarIKHint::RightKnee, "RightKnee"}, {engine::AvatarIKHint::LeftElbow, "LeftElbow"},
                  {engine::AvatarIKHint::RightElbow, "RightElbow"})
