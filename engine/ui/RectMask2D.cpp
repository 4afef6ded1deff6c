/*
 * Makes sure on attaching that the object has the RectTransform whose bounds clip its children.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::OnAttached() {
    RectTransform::Require(*gameObject());
}

} // namespace engine
