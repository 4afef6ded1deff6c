/*
 * Looks up one key in a notification's optional data; a miss gives an empty value.
 */
#include "packages/eventhub/Notification.h"

namespace eventhub {

engine::Value Notification::Get(std::string_view key) const {
    if (!data) {
        return {};
    }
    auto found = data->find(key);
    return found == data->end() ? engine::Value{} : found->second;
}

} // namespace eventhub
