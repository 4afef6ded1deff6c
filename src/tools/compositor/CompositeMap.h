#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "src/tools/compositor/CompositeMapLayer.h"

namespace parkgame {

// A layered texture: its layers, in order, are drawn one over the other into `OutputTexture` through
// the shader "Hidden/CompositeMap". Stored as an asset file under resources/Composite/. A copy has
// its own layers and shares the output texture.
class CompositeMap : public engine::Asset {
public:
    std::vector<CompositeMapLayer> Layers;
    std::shared_ptr<engine::Texture2D> OutputTexture;
    std::string OutputPath;
    bool AutoSaveOnClose = true;
    bool Changed = false;
    std::shared_ptr<engine::Shader> sh;
    std::shared_ptr<engine::Material> mat;

    static constexpr std::string_view kShaderName = "Hidden/CompositeMap";

    engine::Vector2 GetOutputFileDimensions() const;
    void MarkAsChanged() { Changed = true; }
    // Without the shader it reports that and leaves the output as it was.
    void Render();

    // Reads the asset file's text; null, with the faults in the log, when it can't be read.
    static std::shared_ptr<CompositeMap> Parse(std::string_view text, const std::string& source);
};

} // namespace parkgame
