/*
 * Turns the raw fields of the server's game records into display text, log text and cache file
 * names, and tidies the game lists of a reply. The list replies override CheckAndFixNullError and
 * pass their lists to the free function of that name. That should happen before the games are
 * used, since the lists may hold null entries until then.
 */
#include "src/promo/PromotResponseBodies.h"

#include <exception>

#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

std::string PromotResponseBodyResourceInfo::ToString() const {
    return engine::text::Format("({0},{1},{2})", resource_id, engine::EnumToString(resource_type), url);
}

std::string PromotResponseBodyResourceInfo::Info() const {
    return engine::text::Format("({0},{1},{2})", name, size, engine::EnumToString(resource_type));
}

std::string PromotResponseBodyResourceInfo::GetCacheFileName() const {
    // Only the last dot counts, so "a.b.png" gives ".png". A name without a dot is appended whole:
    // type 0, id 7 and "icon" give "0_7icon". Records with the same type, id and extension share
    // one cache file.
    std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? name : name.substr(dot);
    return std::to_string(static_cast<int>(resource_type)) + "_" + resource_id + extension;
}

std::string PromotResponseBodyGameInfoAndResource::GetRatingValueShowString() const {
    return "(" + engine::text::ToString(rating_value, "F1") + ")";
}

std::string PromotResponseBodyGameInfoAndResource::GetRatingCountShowString() const {
    // A missing count gives an empty text instead of a bare "()".
    return rating_count.empty() ? std::string() : "(" + rating_count + ")";
}

std::string PromotResponseBodyGameInfoAndResource::GetInstallCountShowString() const {
    if (install.empty()) {
        return {};
    }
    // A range is cut down to its lower end: "1,000 - 5,000" is shown as "(1,000)". Text without a
    // dash is shown as it is.
    std::size_t dash = install.find('-');
    return "(" + (dash == std::string::npos ? install : engine::text::Trim(install.substr(0, dash))) + ")";
}

// The result points into the resources vector and is valid only until that vector changes or the
// game is destroyed. With logTargetTypeError false a miss is silent.
const PromotResponseBodyResourceInfo*
PromotResponseBodyGameInfoAndResource::GetResource(PromotResourceType type, bool logTargetTypeError) const {
    if (resources.empty()) {
        if (logTargetTypeError) {
            PromotDebug::PrintMessage(name + " Empty Resource List, Require " + engine::EnumToString(type));
        }
        return nullptr;
    }
    for (const PromotResponseBodyResourceInfo& resource : resources) {
        if (resource.resource_type == type) {
            return &resource;
        }
    }
    if (logTargetTypeError) {
        PromotDebug::PrintMessage(name + " Not Find Target Resource type " + engine::EnumToString(type));
    }
    return nullptr;
}

std::string PromotResponseBodyGameInfoAndResource::ToString() const {
    return engine::text::Format("{0}, {1}, {2}", game_id, name, url) + " " + std::to_string(resources.size());
}

void CheckAndFixNullError(PromotGameList& games) {
    try {
        // Null games go first, because the loop below dereferences each entry.
        std::erase(games, nullptr);
        for (const PromotGame& game : games) {
            if (!game->name.empty()) {
                // The record is changed in place, so others that share this game see the new name
                // too.
                game->name = engine::text::Replace(game->name, "&amp;", "&");
            }
        }
    } catch (const std::exception& error) {
        // An exception ends here with a message; names repaired before it stay repaired, and the
        // caller goes on with the list.
        PromotDebug::LogError(std::string("List CheckAndFixNullError  Exception ") + error.what());
    }
}

void PromotResponseBodyOnPromotGames::CheckAndFixNullError() {
    // The namespace is needed: inside the member, the plain name finds the member itself and hides
    // the free function.
    parkgame::CheckAndFixNullError(inner_games);
    parkgame::CheckAndFixNullError(ext_games);
}

void PromotResponseBodyUnPromotGames::CheckAndFixNullError() {
    parkgame::CheckAndFixNullError(games);
}

void PromotResponseBodyAdditionPromotGames::CheckAndFixNullError() {
    parkgame::CheckAndFixNullError(results);
}

} // namespace parkgame
