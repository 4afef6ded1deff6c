/*
 * Cuts a selector's results by the shared meshes of mesh filters. The rules run one after another
 * on the same list: sub-mesh count, unwanted and wanted meshes, then unwanted and wanted name
 * words. A result has to pass all of them, and a rule with an empty list is skipped.
 */
#include "src/tools/selector/SelectorMeshFilterCondition.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"

namespace parkgame {

namespace {

// A filter without a mesh counts as zero sub-meshes, so it passes the single rule and fails the
// multi rule.
int SubMeshCount(const engine::MeshFilter& filter) {
    return filter.sharedMesh() ? filter.sharedMesh()->subMeshCount() : 0;
}

// The view points into the mesh's own name and is good only while that mesh lives and its name is
// unchanged.
std::string_view MeshName(const engine::MeshFilter& filter) {
    return filter.sharedMesh() ? std::string_view(filter.sharedMesh()->name) : std::string_view();
}

} // namespace

void SelectorMeshFilterCondition::Describe(engine::TypeBuilder<SelectorMeshFilterCondition>& t) {
    t.field("exceptMeshs", &SelectorMeshFilterCondition::exceptMeshs)
        .field("expectMeshs", &SelectorMeshFilterCondition::expectMeshs)
        .field("selfExceptWords", &SelectorMeshFilterCondition::selfExceptWords)
        .field("selfExpectWords", &SelectorMeshFilterCondition::selfExpectWords)
        .field("requireSingleSubMesh", &SelectorMeshFilterCondition::requireSingleSubMesh)
        .field("requireMultiSubMesh", &SelectorMeshFilterCondition::requireMultiSubMesh);
}

void SelectorMeshFilterCondition::Reset() {
    SelectorCondition::Reset();
    SetTargetType(engine::MeshFilter::StaticType());
}

void SelectorMeshFilterCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    CullSubMeshArrayLength();
    for (const auto& mesh : exceptMeshs) {
        CullObjectByExceptMesh(mesh);
    }
    if (!expectMeshs.empty()) {
        CullObjectByExpectMesh(expectMeshs);
    }
    for (const auto& word : selfExceptWords) {
        CullObjectByExceptSelfName(word);
    }
    if (!selfExpectWords.empty()) {
        CullObjectByExpectSelfName(selfExpectWords);
    }
}

void SelectorMeshFilterCondition::CullSubMeshArrayLength() {
    // Both flags off or both on means no rule on the count.
    if (requireSingleSubMesh == requireMultiSubMesh) {
        return;
    }
    RemoveWhere<engine::MeshFilter>([this](const engine::MeshFilter& filter) {
        // With the single flag a count of 2 is removed and 0 or 1 stay; with the multi flag it is
        // the other way round.
        return requireSingleSubMesh ? SubMeshCount(filter) > 1 : SubMeshCount(filter) <= 1;
    });
}

void SelectorMeshFilterCondition::CullObjectByExceptMesh(const std::shared_ptr<engine::Mesh>& mesh) {
    // Compares mesh pointers, not contents; a null entry removes filters without a mesh.
    RemoveWhere<engine::MeshFilter>([&](const engine::MeshFilter& filter) { return filter.sharedMesh() == mesh; });
}

void SelectorMeshFilterCondition::CullObjectByExpectMesh(const std::vector<std::shared_ptr<engine::Mesh>>& list) {
    KeepWhere<engine::MeshFilter>([&](const engine::MeshFilter& filter) {
        return std::find(list.begin(), list.end(), filter.sharedMesh()) != list.end();
    });
}

void SelectorMeshFilterCondition::CullObjectByExceptSelfName(const std::string& word) {
    // An empty word is found in every name, so without this check it would remove every mesh
    // filter.
    if (word.empty()) {
        return;
    }
    RemoveWhere<engine::MeshFilter>(
        [&](const engine::MeshFilter& filter) { return ContainsWord(MeshName(filter), word); });
}

void SelectorMeshFilterCondition::CullObjectByExpectSelfName(const std::vector<std::string>& list) {
    // One matching word is enough, and case counts. Results that are not mesh filters are dropped
    // too.
    KeepWhere<engine::MeshFilter>(
        [&](const engine::MeshFilter& filter) { return ContainsAnyWord(MeshName(filter), list); });
}

} // namespace parkgame
