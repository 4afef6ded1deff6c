#include <string>
#include <vector>

#include "engine/render/AssetFileReader.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

// A mesh file in the resources folder:
// {"vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "uv": [[u, v], ...], "colors": [[r, g, b, a], ...],
//  "triangles": [0, 1, 2, ...]}  or, for several materials, "subMeshes": [[0, 1, 2, ...], [...]].
// Normals are calculated when the file has none.

namespace engine {

namespace {

// The lists of one sub-mesh, or the sub-meshes of several.
struct MeshData : MeshLists {
    std::vector<std::vector<int>> subMeshes;
};

bool ReadData(AssetFileReader& reader, MeshData& data) {
    if (!reader.root().has("vertices")) {
        reader.Error("a mesh needs its vertices");
        return false;
    }
    if (reader.root().has("triangles") && reader.root().has("subMeshes")) {
        reader.Error("a mesh has either triangles or sub-meshes");
        return false;
    }
    return reader.Read("vertices", data.vertices) && reader.Read("normals", data.normals) &&
           reader.Read("uv", data.uv) && reader.Read("colors", data.colors) &&
           reader.Read("triangles", data.triangles) && reader.Read("subMeshes", data.subMeshes);
}

// The mesh refuses, and reports, data that don't fit together; then the file is damaged.
bool Build(Mesh& mesh, MeshData& data) {
    mesh.setVertices(data.vertices);
    mesh.setNormals(data.normals);
    mesh.setUv(data.uv);
    mesh.setColors(data.colors);
    if (data.subMeshes.empty()) {
        data.subMeshes.push_back(data.triangles);
    }
    mesh.setSubMeshCount(static_cast<int>(data.subMeshes.size()));
    bool fits = mesh.normals().size() == data.normals.size() && mesh.uv().size() == data.uv.size() &&
                mesh.colors().size() == data.colors.size();
    for (std::size_t i = 0; i < data.subMeshes.size(); ++i) {
        mesh.SetTriangles(data.subMeshes[i], static_cast<int>(i));
        fits = fits && mesh.GetTriangles(static_cast<int>(i)).size() == data.subMeshes[i].size();
    }
    return fits;
}

std::shared_ptr<Asset> LoadMesh(const std::filesystem::path& file, const std::string& path) {
    AssetFileReader reader(file);
    MeshData data;
    if (!reader.Parse() || !ReadData(reader, data)) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = path;
    if (!Build(*mesh, data)) {
        reader.Error("the mesh's lists don't fit together");
        return nullptr;
    }
    if (data.normals.empty()) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

const ResourceLoaderRegistration meshes(typeid(Mesh), {".json"}, LoadMesh);

} // namespace

} // namespace engine
