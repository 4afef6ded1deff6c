/*
 * Finds a field by scanning the list in order; the first match wins.
 */
#include "packages/gamedata/DataRecord.h"

namespace gamedata {

const FieldValue* DataRecord::Find(std::string_view field) const {
    for (const auto& [name, value] : fields) {
        if (name == field) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace gamedata
