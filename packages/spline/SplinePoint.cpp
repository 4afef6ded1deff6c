/*
 * Finds a control point's neighbours by indexing its owner's point list with its stored index,
 * wrapping at the ends only when the spline is closed.
 */
#include "packages/spline/SplinePoint.h"

#include "packages/spline/Spline.h"

namespace spline {

SplinePoint* SplinePoint::next() const {
    Spline* owner = spline_.get();
    if (owner == nullptr) {
        return nullptr;
    }
    int count = owner->pointsCount();
    if (index_ + 1 < count) {
        return owner->points()[index_ + 1].get();
    }
    // A lone point on a closed spline gets null, not itself, as its neighbour.
    return owner->closed && count > 1 ? owner->points()[0].get() : nullptr;
}

SplinePoint* SplinePoint::previous() const {
    Spline* owner = spline_.get();
    if (owner == nullptr) {
        return nullptr;
    }
    int count = owner->pointsCount();
    if (index_ > 0) {
        return owner->points()[index_ - 1].get();
    }
    return owner->closed && count > 1 ? owner->points()[count - 1].get() : nullptr;
}

} // namespace spline
