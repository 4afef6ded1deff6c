/*
 * Declares a condition that narrows a selector's results by mesh, sub-mesh count and mesh name.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls mesh filters by their shared mesh: its sub-mesh count, the mesh itself and words of its name.
class SelectorMeshFilterCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorMeshFilterCondition, SelectorCondition)
public:
    std::vector<std::shared_ptr<engine::Mesh>> exceptMeshs;
    // When not empty, only mesh filters using one of these meshes stay.
    std::vector<std::shared_ptr<engine::Mesh>> expectMeshs;
    // These words are looked for in the mesh's name, not the object's, and case counts.
    std::vector<std::string> selfExceptWords;
    std::vector<std::string> selfExpectWords;
    // The two flags cancel out: the count is checked only when exactly one is set.
    bool requireSingleSubMesh = false;
    bool requireMultiSubMesh = false;

    static void Describe(engine::TypeBuilder<SelectorMeshFilterCondition>& t);

    void Reset() override;
    void CullResult() override;
    void CullSubMeshArrayLength();
    void CullObjectByExceptMesh(const std::shared_ptr<engine::Mesh>& mesh);
    void CullObjectByExpectMesh(const std::vector<std::shared_ptr<engine::Mesh>>& list);
    void CullObjectByExceptSelfName(const std::string& word);
    void CullObjectByExpectSelfName(const std::vector<std::string>& list);
};

} // namespace parkgame
