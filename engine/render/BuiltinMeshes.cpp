#include <vector>

#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

// The meshes every build has, loaded by name like any other: {"asset": "Cube"}. Each faces the viewer
// with clockwise triangles.

namespace engine {

namespace {

struct Face {
    Vector3 normal;
    Vector3 right;
    Vector3 up;
};

// A square of side `size` centred at `normal * distance`, its texture upright when seen from outside.
void AddFace(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
             std::vector<int>& triangles, const Face& face, float distance, float size) {
    int first = static_cast<int>(vertices.size());
    Vector3 centre = face.normal * distance;
    float half = size * 0.5f;
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Vector2& corner : corners) {
        vertices.push_back(centre + face.right * ((corner.x - 0.5f) * 2 * half) +
                           face.up * ((corner.y - 0.5f) * 2 * half));
        normals.push_back(face.normal);
        uv.push_back(corner);
    }
    triangles.insert(triangles.end(), {first, first + 3, first + 1, first + 3, first, first + 2});
}

std::shared_ptr<Asset> MeshOfFaces(const std::vector<Face>& faces, float distance, float size) {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& face : faces) {
        AddFace(vertices, normals, uv, triangles, face, distance, size);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

// A 1 x 1 square in the x-y plane, facing -z.
std::shared_ptr<Asset> MakeQuad() {
    return MeshOfFaces({{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}, 0, 1);
}

// A 10 x 10 square in the x-z plane, facing up.
std::shared_ptr<Asset> MakePlane() {
    return MeshOfFaces({{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, 0, 10);
}

// A 1 x 1 x 1 box.
std::shared_ptr<Asset> MakeCube() {
    return MeshOfFaces({{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}},
                       0.5f, 1);
}

const BuiltinAssetRegistration quad(typeid(Mesh), "Quad", MakeQuad);
const BuiltinAssetRegistration plane(typeid(Mesh), "Plane", MakePlane);
const BuiltinAssetRegistration cube(typeid(Mesh), "Cube", MakeCube);

} // namespace

} // namespace engine
