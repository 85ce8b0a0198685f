// Runtime/UI/Tests/CanvasTestEnvironment.h
#pragma once
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"

#include <string>
#include <vector>

namespace Orvex {

class Component;
class GameObject;

namespace UI {
class RectTransform;
}

// The camera test world with the canvas classes registered, and a component that records the
// canvas messages its game object hears as "<object name>:<message>".
class CanvasTest : public CameraTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a rect transform, under the parent when one is given; active when asked.
    GameObject& MakeUIObject(const char* name, Transform* parent = nullptr, bool activate = true);
    static UI::RectTransform& RectOf(GameObject& gameObject);
    Component& AddComponentOf(GameObject& gameObject, int32_t classID);
    // Records what the object's game object hears from now on.
    void Listen(GameObject& gameObject);

    static std::vector<std::string>& Heard();
};

} // namespace Orvex
