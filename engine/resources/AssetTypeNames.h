#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/TypeInfo.h"

namespace engine {

// Full names of the types that are not components (meshes, materials, shaders, textures, sprites,
// fonts, animation and audio clips, templates and the scene object), for tools that search assets
// by type. The names carry the engine's prefix, "Engine.Material"; components answer with the
// registry's full name.
class AssetTypeNames {
public:
    // Empty for a type that has no name here.
    static std::string_view FullName(const std::type_info& type);

    template <class T> static std::string FullName() {
        if constexpr (RegisteredType<T>) {
            return T::StaticType().fullName();
        } else {
            return std::string(FullName(typeid(T)));
        }
    }
};

} // namespace engine
