// Scene and template files: read, then built below an inactive holder, so that field values and
// references are read too and no component starts.
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "tests/fuzz/FuzzTarget.h"

PARK_FUZZ_QUIET

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = engine::SceneDocument::Parse(std::string(fuzzing::Text(data, size)), "fuzz.json");
    if (!document->valid()) {
        return 0;
    }
    auto holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    engine::SceneDocument::Placement placement;
    placement.parent = holder->transform();
    document->Build(placement);
    engine::Object::DestroyImmediate(holder.get());
    return 0;
}
