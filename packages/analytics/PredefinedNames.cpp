/*
 * Supplies three fixed tables, for events, parameters and user properties, that pair the name of a
 * constant with its string. Each function gives a view of its own table and copies nothing.
 */
#include "packages/analytics/PredefinedNames.h"

namespace analytics {

std::span<const PredefinedName> PredefinedEventNames() {
    // `static` keeps the array alive after the return; the span only points at it.
    static constexpr PredefinedName names[] = {
        {"EventAppOpen", "app_open"},
        {"EventLevelStart", "level_start"},
        {"EventLevelEnd", "level_end"},
        {"EventEarnVirtualCurrency", "earn_virtual_currency"},
        {"EventSpendVirtualCurrency", "spend_virtual_currency"},
        {"EventTutorialBegin", "tutorial_begin"},
        {"EventTutorialComplete", "tutorial_complete"},
        {"EventUnlockAchievement", "unlock_achievement"},
    };
    return names;
}

std::span<const PredefinedName> PredefinedParameterNames() {
    static constexpr PredefinedName names[] = {
        {"ParameterLevel", "level"}, {"ParameterLevelName", "level_name"},
        {"ParameterScore", "score"}, {"ParameterSuccess", "success"},
        {"ParameterValue", "value"}, {"ParameterVirtualCurrencyName", "virtual_currency_name"},
    };
    return names;
}

std::span<const PredefinedName> PredefinedUserPropertyNames() {
    // Takes the value from the header's constant, so that the table and the constant can't drift
    // apart.
    static constexpr PredefinedName names[] = {
        {"UserPropertySignUpMethod", kUserPropertySignUpMethod},
    };
    return names;
}

} // namespace analytics
