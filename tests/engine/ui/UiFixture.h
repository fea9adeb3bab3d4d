#pragma once
// A started scene with Input, an EventSystem and one canvas, and helpers to build boxes on it and to
// feed pointers. At the default 1920x1080 screen one canvas unit is one pixel; canvas y is up, screen
// y is down, so a canvas point (x, y) is the screen point (x, 1080 - y).

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture()
        : input(scene.AddSystem<Input>()),
          events(scene.AddSystem<EventSystem>()),
          canvasObject(scene.CreateObject("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()) {
        scene.Start();
    }

    // A box anchored at the parent's bottom-left corner: min corner at (x, y), size (w, h), canvas units.
    RectTransform& Box(const std::string& name, float x, float y, float w, float h,
                       GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvasObject);
        auto& rect = o.AddComponent<RectTransform>();
        rect.Place({0, 0}, {0, 0}, {x, y}, {w, h});
        return rect;
    }
    // A box with an Image, so the pointer can hit it.
    RectTransform& Panel(const std::string& name, float x, float y, float w, float h,
                         GameObject* parent = nullptr) {
        RectTransform& rect = Box(name, x, y, w, h, parent);
        rect.gameObject().AddComponent<Image>();
        return rect;
    }

    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }
    void Pointer(int id, TouchPhase phase, glm::vec2 canvasPoint) {
        input.QueuePointer(id, phase, Screen(canvasPoint));
        scene.RunFrame();
    }
    void Tap(int id, glm::vec2 canvasPoint) {
        Pointer(id, TouchPhase::Began, canvasPoint);
        Pointer(id, TouchPhase::Ended, canvasPoint);
    }
    GameObject* HitAt(glm::vec2 canvasPoint) { return events.Raycast(scene, Screen(canvasPoint)); }

    Scene scene;
    Input& input;
    EventSystem& events;
    GameObject& canvasObject;
    Canvas& canvas;
};

}  // namespace engine::test
