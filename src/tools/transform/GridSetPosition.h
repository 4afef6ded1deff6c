#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace parkgame {

// Lays the children of a root out in a grid: `columnCount` to a row along x, `rowCount` rows to a
// layer along z, layers along y. While its switch is on it lays them out again whenever a setting or
// the number of children changes.
class GridSetPosition : public engine::Behaviour {
    ENGINE_COMPONENT(GridSetPosition, engine::Behaviour)
public:
    engine::Ref<engine::Transform> targetRoot;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 oldStartPosition{0, 0, 0};
    engine::Vector3 offset{10, 0, 10};
    engine::Vector3 oldOffset{0, 0, 0};
    std::int32_t columnCount = 5;
    std::int32_t oldcolumnCount = 0;
    std::int32_t rowCount = 5;
    std::int32_t oldRowCount = 5;
    bool executeInEditModeFlag = false;
    std::int32_t oldChildCount = 0;

    static void Describe(engine::TypeBuilder<GridSetPosition>& t);

    void Update() override;
    bool CheckNeedSortPosition() const;
    // Counts below 1 are reported and lay nothing out.
    void SortPosition();
};

} // namespace parkgame
