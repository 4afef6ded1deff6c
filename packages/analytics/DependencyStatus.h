/*
 * Defines the results a dependency check can report, one ready value and seven unavailable ones,
 * and registers their names with the engine's enum names.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace analytics {

// What the dependency check found: everything the SDK needs is there, or why it is not.
enum class DependencyStatus {
    // Stands first, so a value-initialised status is Available.
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

} // namespace analytics

// Repeats the enum by hand: a value added above needs its own pair here. It stands outside the
// namespace, so each value is written out in full.
ENGINE_ENUM_NAMES(analytics::DependencyStatus, {analytics::DependencyStatus::Available, "Available"},
                  {analytics::DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
                  {analytics::DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
                  {analytics::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                  {analytics::DependencyStatus::UnavailablePermission, "UnavailablePermission"},
                  {analytics::DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
                  {analytics::DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
                  {analytics::DependencyStatus::UnavailableOther, "UnavailableOther"})
