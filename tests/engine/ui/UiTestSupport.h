#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

using engine::Vector2;
using engine::Vector3;

// A fresh engine with helpers to build screen-space canvases (the screen is 1280 x 720).
class UiFixture : public testing_support::EngineFixture {
protected:
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto object = engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // An object under `parent` placed by anchors, anchored position and size delta.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchorMin,
                                    Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
        auto object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent, false);
        rect->SetPlacement(anchorMin, anchorMax, anchoredPosition, sizeDelta);
        return rect;
    }

    // A rectangle of `size` whose lower-left corner is at `corner` in its parent's rectangle,
    // measured from the parent's lower-left corner.
    engine::RectTransform* MakeBox(const std::string& name, engine::Transform* parent, Vector2 corner, Vector2 size) {
        return MakeRect(name, parent, {0, 0}, {0, 0}, corner + size * 0.5f, size);
    }

    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, Vector2 corner, Vector2 size,
                             engine::Color color = engine::Color::white()) {
        auto* image = MakeBox(name, parent, corner, size)->gameObject()->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

inline void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

} // namespace ui_test
