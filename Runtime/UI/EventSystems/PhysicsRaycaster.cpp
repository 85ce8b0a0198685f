// Runtime/UI/EventSystems/PhysicsRaycaster.cpp
#include "Runtime/UI/EventSystems/PhysicsRaycaster.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// Turns a pointer position into 3D collider hits appended to a results list. Depth, mask and ray
// each ask eventCamera first and have their own answer for when there is no camera. Raycast gets
// its ray from PointerRay, queries the physics with finalEventMask, copies the hits into a C++
// vector, sorts them by distance and then writes the results.
constexpr int32_t kNoCameraDepth = 0xFFFFFF;

// Copies the managed array into a vector so the hits can be sorted in place. A null array gives an
// empty vector, so callers need no check of their own.
std::vector<RaycastHit> HitsOf(Orvex::ManagedArray* hits) {
    std::vector<RaycastHit> found;
    const int32_t count = hits != nullptr ? Orvex::ManagedArrayGetLength(hits) : 0;
    found.resize(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
        std::memcpy(&found[static_cast<size_t>(index)].GetLayout(),
                    Orvex::ManagedArrayElementAddress(hits, static_cast<size_t>(index), sizeof(Orvex::RaycastHitLayout)),
                    sizeof(Orvex::RaycastHitLayout));
    return found;
}

} // namespace

// The component lookup runs only while the cached camera tests false. The main camera is returned
// but not cached, so a camera added to the object later is still picked up.
Camera PhysicsRaycaster::eventCamera() {
    if (!m_EventCamera)
        m_EventCamera = ScriptBehaviour(this).GetComponent<Camera>();
    return m_EventCamera ? m_EventCamera : Camera::main();
}

int32_t PhysicsRaycaster::depth() {
    const Camera camera = eventCamera();
    return camera ? static_cast<int32_t>(camera.depth()) : kNoCameraDepth;
}

// A layer must be set in both masks: a culling mask of 7 and an event mask of 5 give 5. The
// initial event mask of -1 has every bit set and leaves the culling mask as it is.
int32_t PhysicsRaycaster::finalEventMask() {
    const Camera camera = eventCamera();
    return camera ? camera.cullingMask() & m_EventMask : kNoEventMaskSet;
}

bool PhysicsRaycaster::PointerRay(PointerEventData* eventData, Ray& ray, float& length) {
    const Camera camera = eventCamera();
    if (!camera || eventData == nullptr)
        return false;
    ray = camera.ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0.0F));
    // Near and far planes at 0.5 and 100 give a length of 99.5.
    length = camera.farClipPlane() - camera.nearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) {
    Ray ray;
    float length = 0.0F;
    if (resultAppendList == nullptr || !PointerRay(eventData, ray, length))
        return;
    std::vector<RaycastHit> hits = HitsOf(Physics::RaycastAll(ray, length, finalEventMask()));
    // A stable sort keeps hits at equal distance in the order the physics returned them.
    if (hits.size() > 1)
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance() < b.distance(); });
    for (const RaycastHit& hit : hits) {
        RaycastResult result{};
        result.m_GameObject = hit.collider().gameObject();
        result.module = this;
        result.distance = hit.distance();
        result.worldPosition = hit.point();
        result.worldNormal = hit.normal();
        // The list may already hold other results: with 3 in it, the first hit here gets index 3
        // and the next 4.
        result.index = static_cast<float>(resultAppendList->GetCount());
        RaycastResults::Add(resultAppendList, result);
    }
}

void DefinePhysicsRaycaster(Orvex::ManagedImage& image) {
    using T = PhysicsRaycaster;
    // eventMask is overloaded as getter and setter, so the casts choose which one each managed
    // name binds to.
    Game::DefineClass<T, BaseRaycaster>(image, kEventSystemsNamespace, "PhysicsRaycaster")
        .Attribute(RequireComponent::Of<Camera>())
        .Field<&T::m_EventCamera>("m_EventCamera")
        .SerializedField<&T::m_EventMask>("m_EventMask")
        .Constructor<&T::Construct>()
        .Override<&T::eventCamera>("get_eventCamera")
        .Override<&T::Raycast>("Raycast")
        .Virtual<&T::depth>("get_depth")
        .Method<&T::finalEventMask>("get_finalEventMask")
        .Method<static_cast<int32_t (T::*)()>(&T::eventMask)>("get_eventMask")
        .Method<static_cast<void (T::*)(int32_t)>(&T::eventMask)>("set_eventMask");
}

} // namespace OrvexEngine::EventSystems
