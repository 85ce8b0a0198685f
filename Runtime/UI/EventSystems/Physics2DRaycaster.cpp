// Runtime/UI/EventSystems/Physics2DRaycaster.cpp
#include "Runtime/UI/EventSystems/Physics2DRaycaster.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Physics2D.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/SpriteRenderer.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::EventSystems {

// Casts the pointer's ray through the 2D physics and appends one result per hit to the caller's
// list. The ray and its length come from the inherited PointerRay, which fails without a camera or
// event data, and then nothing is appended. Only the ray's x and y reach the query, and world
// points and normals come back with z 0. Hits keep the order of the returned array.
void Physics2DRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) {
    Ray ray;
    float length = 0.0F;
    if (resultAppendList == nullptr || !PointerRay(eventData, ray, length))
        return;
    const Vector3 origin = ray.origin();
    const Vector3 direction = ray.direction();
    Orvex::ManagedArray* hits = Physics2D::RaycastAll(Vector2(origin.x, origin.y), Vector2(direction.x, direction.y),
                                                      length, finalEventMask());
    const int32_t count = hits != nullptr ? Orvex::ManagedArrayGetLength(hits) : 0;
    // This needs a camera; the PointerRay check above has already returned if there was none.
    const Vector3 cameraPosition = eventCamera().transform().position();
    for (int32_t index = 0; index < count; ++index) {
        const RaycastHit2D hit(*static_cast<const Orvex::RaycastHit2DLayout*>(Orvex::ManagedArrayElementAddress(
            hits, static_cast<size_t>(index), sizeof(Orvex::RaycastHit2DLayout))));
        const GameObject hitObject = hit.collider().gameObject();
        RaycastResult result{};
        result.m_GameObject = hitObject;
        result.module = this;
        // Measured to the hit object's transform, not to the hit point: a camera at z -10 and an
        // object straight ahead at z 0 give 10 wherever on the collider the pointer is.
        result.distance = Vector3::Distance(cameraPosition, hit.transform().position());
        const Vector2 point = hit.point();
        const Vector2 normal = hit.normal();
        result.worldPosition = {point.x, point.y, 0.0F};
        result.worldNormal = {normal.x, normal.y, 0.0F};
        result.index = static_cast<float>(resultAppendList->GetCount());
        // An object without a sprite keeps the sorting values that result{} started with.
        if (const SpriteRenderer sprite = hitObject.GetComponent<SpriteRenderer>()) {
            result.sortingLayer = sprite.sortingLayerID();
            result.sortingOrder = sprite.sortingOrder();
        }
        RaycastResults::Add(resultAppendList, result);
    }
}

void DefinePhysics2DRaycaster(Orvex::ManagedImage& image) {
    using T = Physics2DRaycaster;
    Game::DefineClass<T, PhysicsRaycaster>(image, kEventSystemsNamespace, "Physics2DRaycaster")
        .Attribute(RequireComponent::Of<Camera>())
        .Constructor<&T::Construct>()
        .Override<&T::Raycast>("Raycast");
}

} // namespace OrvexEngine::EventSystems
