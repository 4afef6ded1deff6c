#pragma once

#include "engine/core/Types.h"
#include "packages/carcontroller/Skidmarks.h"

namespace parkgame {

// Adds a section to a skid-mark strip whose edges are the two given ground points, so the strip's
// width follows them (the cleared road behind the cleaner). Both points are lifted by the strip's
// `groundOffset`; the section joins section `lastIndex` (-1 starts a strip).
// Gives the new section's number, `lastIndex` when the new middle is closer than `minDistance` to
// that section (nothing is written, so the ring's oldest section stays whole), and -1 for a negative
// intensity. Intensities above 1 count as 1.
int AddSkidMark(carcontroller::Skidmarks& strip, engine::Vector3 posLeft, engine::Vector3 posRight,
                engine::Vector3 normal, float intensity, int lastIndex);

} // namespace parkgame
