#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

// A resource template: objects kept as data, instantiated with Object::Instantiate.
class Template : public Asset {
public:
    explicit Template(std::shared_ptr<SceneDocument> document) : document_(std::move(document)) {}
    // Resources::Load<Template>, with an error naming the path when there is no such template.
    static std::shared_ptr<Template> Load(std::string_view path);
    const SceneDocument& document() const { return *document_; }

private:
    std::shared_ptr<SceneDocument> document_;
};

} // namespace engine
