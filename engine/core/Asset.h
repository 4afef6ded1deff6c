#pragma once

#include <string>

namespace engine {

// Base of shared, loaded things: templates, textures, sprites, materials, clips, text.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

} // namespace engine
