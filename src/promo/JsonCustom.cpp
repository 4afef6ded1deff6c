/*
 * Turns resource types into decimal texts of their enum values, so renumbering the enum changes
 * the texts.
 */
#include "src/promo/JsonCustom.h"

namespace parkgame {

std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<PromotResourceType>& types) {
    std::vector<std::string> texts;
    texts.reserve(types.size());
    for (PromotResourceType type : types) {
        texts.push_back(std::to_string(static_cast<int>(type)));
    }
    return texts;
}

} // namespace parkgame
