#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "engine/render/Mesh.h"

namespace carcontroller {

// One section of a skid-mark strip: its middle, the ground's normal there, the strip's direction
// across (x, y, z, 1), its left and right edges, how dark it is (0 to 1), and the section before it in
// the same strip (-1 where a strip starts).
struct MarkSection {
    engine::Vector3 pos{0, 0, 0};
    engine::Vector3 normal{0, 1, 0};
    engine::Vector4 tangent{0, 0, 0, 1};
    engine::Vector3 posl{0, 0, 0};
    engine::Vector3 posr{0, 0, 0};
    float intensity = 0;
    int lastIndex = -1;
};

// Marks left on the ground: a ring of `maxMarks` sections that overwrites its oldest ones. Sections
// are numbered from 0 as they are added (`numMarks` counts them); a section's slot is its number mod
// `maxMarks`. Whoever adds a section sets `updated`, and the mesh is rebuilt after the frame's updates:
// a quad between each section and the one before it, two corners per section, colours white with the
// section's intensity as alpha, triangles facing the way the ground's normal points. A mesh filter on the
// same object shows it.
class Skidmarks : public engine::Behaviour {
    ENGINE_COMPONENT(Skidmarks, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<Skidmarks>& t);

    int maxMarks = 1024;
    float markWidth = 0.275f;
    // How far the marks float above the ground, along its normal.
    float groundOffset = 0.02f;
    // A new section closer than this to the one before it is not added.
    float minDistance = 0.1f;

    std::vector<MarkSection> sections;
    int numMarks = 0;
    bool updated = false;

    // Adds a section `markWidth` wide around `pos`, after section `lastIndex` (-1 starts a strip).
    // Gives the new section's number; `lastIndex` again when the new one would be too close to it; -1
    // for a negative intensity. Intensities above 1 count as 1.
    int AddSkidMark(engine::Vector3 pos, engine::Vector3 normal, float intensity, int lastIndex);
    // The ring, made `maxMarks` long the first time it is needed.
    std::vector<MarkSection>& Ring();
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

    void Awake() override { Ring(); }
    void LateUpdate() override;

private:
    // The quad of one slot, kept with the parts of both sections it was made from and its place in the
    // mesh lists: a rebuild makes again only the quads whose sections changed, and writes only those
    // and the ones that moved in the lists.
    struct Quad {
        static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

        MarkSection from;
        MarkSection to;
        bool flip = false;
        bool made = false;
        // Which quad of the lists it is, or kNowhere.
        std::size_t at = kNowhere;

        bool MadeFrom(const MarkSection& start, const MarkSection& end) const;
    };

    void RebuildMesh();
    static void Make(Quad& quad, const MarkSection& from, const MarkSection& to);
    static void WriteQuad(engine::MeshLists& lists, const Quad& quad);

    std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
    std::vector<Quad> quads_;
    engine::MeshLists lists_;
};

} // namespace carcontroller
