/*
 * Places the children of `targetRoot` on a grid by their child index. Update compares the settings
 * with the copies saved in the `old` fields and calls SortPosition when one differs. SortPosition
 * refreshes those copies, which stops the next Update from sorting again, and can also be run
 * directly, whatever the switch says.
 */
#include "src/tools/transform/GridSetPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"

namespace parkgame {

void GridSetPosition::Describe(engine::TypeBuilder<GridSetPosition>& t) {
    t.field("targetRoot", &GridSetPosition::targetRoot)
        .field("startPosition", &GridSetPosition::startPosition)
        .field("oldStartPosition", &GridSetPosition::oldStartPosition)
        .field("offset", &GridSetPosition::offset)
        .field("oldOffset", &GridSetPosition::oldOffset)
        .field("columnCount", &GridSetPosition::columnCount)
        .field("oldcolumnCount", &GridSetPosition::oldcolumnCount)
        .field("rowCount", &GridSetPosition::rowCount)
        .field("oldRowCount", &GridSetPosition::oldRowCount)
        .field("executeInEditModeFlag", &GridSetPosition::executeInEditModeFlag)
        .field("oldChildCount", &GridSetPosition::oldChildCount);
    t.op("SortPosition", &GridSetPosition::SortPosition);
}

void GridSetPosition::Update() {
    if (executeInEditModeFlag && CheckNeedSortPosition()) {
        SortPosition();
    }
}

bool GridSetPosition::CheckNeedSortPosition() const {
    if (!targetRoot) {
        return false;
    }
    // Of the children only the number is compared, so reordering them or moving one by hand does
    // not start a new layout; SortPosition has to be run for that.
    return !engine::Vectors::Equal(startPosition, oldStartPosition) || !engine::Vectors::Equal(offset, oldOffset) ||
           columnCount != oldcolumnCount || rowCount != oldRowCount || targetRoot->childCount() != oldChildCount;
}

void GridSetPosition::SortPosition() {
    if (!targetRoot) {
        return;
    }
    // Saved before the counts are checked, so that a bad count is reported once and not on every
    // Update.
    oldStartPosition = startPosition;
    oldOffset = offset;
    oldcolumnCount = columnCount;
    oldRowCount = rowCount;
    oldChildCount = targetRoot->childCount();
    if (columnCount < 1 || rowCount < 1) {
        engine::Debug::LogError(gameObject()->name() + ": a grid needs at least one column and one row", gameObject());
        return;
    }
    // With 5 columns and 5 rows a layer holds 25. Index 32 gives column 2, layer 1 and row 7 / 5 =
    // 1, so an offset of (10, 3, 10) puts that child at the start position plus (20, 3, 10).
    const int perLayer = columnCount * rowCount;
    for (int index = 0; index < targetRoot->childCount(); ++index) {
        const int column = index % columnCount;
        const int layer = index / perLayer;
        const int row = (index % perLayer) / columnCount;
        targetRoot->GetChild(index)->setLocalPosition(
            startPosition + engine::Vector3(offset.x * static_cast<float>(column), offset.y * static_cast<float>(layer),
                                            offset.z * static_cast<float>(row)));
    }
}

} // namespace parkgame
