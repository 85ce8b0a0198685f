// Runtime/UI/EventSystems/PhysicsRaycaster.h
#pragma once
// The raycaster of a camera that lets pointer events reach 3D colliders: every collider under the
// pointer on the layers both the camera draws and the raycaster allows, nearest first.
#include "OrvexEngine/Api/Camera.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct PhysicsRaycaster : BaseRaycaster {
    static constexpr int32_t kNoEventMaskSet = -1;

    Camera m_EventCamera;
    int32_t m_EventMask;

    void Construct() { m_EventMask = kNoEventMaskSet; }
    // The camera on the object, looked up again once it is gone; else the main camera.
    Camera eventCamera();
    // The camera's depth truncated, 16777215 without a camera.
    int32_t depth();
    int32_t finalEventMask();
    int32_t eventMask() { return m_EventMask; }
    void eventMask(int32_t value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);

protected:
    // The ray through the pointer and its length between the clip planes; false without a camera.
    bool PointerRay(PointerEventData* eventData, Ray& ray, float& length);
};

void DefinePhysicsRaycaster(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
