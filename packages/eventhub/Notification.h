#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace eventhub {

// The data a notification may carry, by name. Any value rides in an engine::Value, through engine::Value::Of
// for the kinds Value does not hold itself.
using NotificationData = std::map<std::string, engine::Value, std::less<>>;

// What an observer's operation receives, carried in an engine::Value (take it as `const Notification&`).
struct Notification {
    engine::Ref<engine::Component> sender;
    std::string name;
    std::optional<NotificationData> data;

    // The value under the key; empty when there is no data or no such key.
    engine::Value Get(std::string_view key) const;
};

} // namespace eventhub
