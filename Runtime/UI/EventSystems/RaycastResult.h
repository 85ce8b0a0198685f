// Runtime/UI/EventSystems/RaycastResult.h
#pragma once
// One hit of a ray cast: the object hit, the raycaster that found it and the keys the event system
// orders hits by. A value type, copied whole.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {
class ManagedImage;
struct ManagedString;
} // namespace Orvex

namespace OrvexEngine::EventSystems {

struct BaseRaycaster;

struct RaycastResult {
    GameObject m_GameObject;
    BaseRaycaster* module;
    float distance;
    float index;
    int32_t depth;
    int32_t sortingLayer;
    int32_t sortingOrder;
    Orvex::Vector3Layout worldPosition;
    Orvex::Vector3Layout worldNormal;

    GameObject gameObject() const { return m_GameObject; }
    void gameObject(GameObject value) { m_GameObject = value; }
    // The module is tested first.
    bool isValid() const;
    // Everything zero or none but the normal, which points up.
    void Clear();
    // Labelled lines of the hit; a result without object or module shows those parts empty.
    Orvex::ManagedString* ToString() const;
};

// The value type, declared before the classes that hold it or take lists of it; its fields, which
// name the raycaster, once that class is defined.
void DeclareRaycastResult(Orvex::ManagedImage& image);
void DefineRaycastResultFields();

} // namespace OrvexEngine::EventSystems
