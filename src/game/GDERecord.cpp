#include "src/game/GDERecord.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace parkgame {

void ReportUnsavedField(std::string_view typeName, std::string_view field) {
    // An empty key would save under "_" + field, a key no record reads.
    engine::Debug::LogError(fmt::format("{}: {} is not saved: the record does not exist", typeName, field));
}

} // namespace parkgame
