/*
 * Registers a loader that answers font requests for .ttf and .otf with an empty Font, ignoring
 * both arguments.
 */
#include "engine/ui/Font.h"

#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::shared_ptr<Asset> LoadFont(const std::filesystem::path&, const std::string&) {
    return std::make_shared<Font>();
}

const ResourceLoaderRegistration fonts(typeid(Font), {".ttf", ".otf"}, LoadFont);

} // namespace

} // namespace engine
