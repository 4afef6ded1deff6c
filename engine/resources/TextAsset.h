#pragma once

#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A text or binary file loaded as it is.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string content) : content_(std::move(content)) {}

    const std::string& text() const { return content_; }
    const std::string& bytes() const { return content_; }

private:
    std::string content_;
};

} // namespace engine
