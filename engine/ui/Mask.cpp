/*
 * Makes sure on attaching that the object has the RectTransform whose bounds do the masking.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::OnAttached() {
    RectTransform::Require(*gameObject());
}

} // namespace engine
