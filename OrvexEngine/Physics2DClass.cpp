// OrvexEngine/Physics2DClass.cpp
#include "OrvexEngine/Physics2DClass.h"

#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/Physics2DMembers.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"

#include <limits>

namespace Orvex {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The class's one static field, which no member reads; in the program's data, which the collector
// scans.
ManagedList* m_LastDisabledRigidbody2D = nullptr;

// The class's static constructor: it runs with the class's definition, so before any member can be
// used, and leaves the list empty.
void DefineStaticState(ManagedClass& physics, ManagedClass& body) {
    ManagedClass* list = GetCoreClass(kCoreList)->MakeGenericInstance(&body);
    physics.AddStaticField("m_LastDisabledRigidbody2D", &m_LastDisabledRigidbody2D, list->GetType(),
                           kManagedFieldPrivate | kManagedFieldStatic);
    m_LastDisabledRigidbody2D = static_cast<ManagedList*>(ManagedHeap::NewObject(list));
    m_LastDisabledRigidbody2D->Construct();
}

} // namespace

EngineObjectLayout* Collider2DAttachedRigidbody(EngineObjectLayout* collider) {
    static ManagedInternalCallBinding binding("OrvexEngine.Collider2D::get_attachedRigidbody()");
    return binding.Get<Collider2DCalls::get_attachedRigidbody>()(collider);
}

EngineObjectLayout* RaycastHit2DRigidbody(const RaycastHit2DLayout& hit) {
    // An empty or destroyed collider has no body, and asking it would raise.
    return ObjectComparison::EqualsNull(hit.m_Collider) ? nullptr
                                                        : Collider2DAttachedRigidbody(hit.m_Collider);
}

EngineObjectLayout* RaycastHit2DTransform(const RaycastHit2DLayout& hit) {
    EngineObjectLayout* body = RaycastHit2DRigidbody(hit);
    if (!ObjectComparison::EqualsNull(body))
        return static_cast<ComponentLayout*>(body)->GetTransform();
    return ObjectComparison::EqualsNull(hit.m_Collider) ? nullptr
                                                        : static_cast<ComponentLayout*>(hit.m_Collider)->GetTransform();
}

int32_t Physics2DQueries::GetRayIntersectionNonAlloc(RayLayout ray, ManagedArray* results, float distance,
                                                     int32_t layerMask) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(OrvexEngine.Vector3&,"
        "OrvexEngine.Vector3&,OrvexEngine.RaycastHit2D[],System.Single,System.Int32)");
    return binding.Get<Physics2DCalls::INTERNAL_CALL_GetRayIntersectionNonAlloc>()(
        &ray.m_Origin, &ray.m_Direction, results, distance, layerMask);
}

RaycastHit2DLayout Physics2DQueries::Raycast(Vector2Layout origin, Vector2Layout direction, float distance,
                                            int32_t layerMask, float minDepth, float maxDepth) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
        "System.Single,System.Int32,System.Single,System.Single,OrvexEngine.RaycastHit2D&)");
    RaycastHit2DLayout hit{};
    binding.Get<Physics2DCalls::INTERNAL_CALL_Internal_Raycast>()(&origin, &direction, distance, layerMask,
                                                                  minDepth, maxDepth, &hit);
    return hit;
}

RaycastHit2DLayout Physics2DQueries::RaycastAnyDepth(Vector2Layout origin, Vector2Layout direction, float distance,
                                                    int32_t layerMask) {
    return Raycast(origin, direction, distance, layerMask, -kInfinity, kInfinity);
}

ManagedArray* Physics2DQueries::RaycastAll(Vector2Layout origin, Vector2Layout direction, float distance,
                                           int32_t layerMask) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Physics2D::INTERNAL_CALL_RaycastAll(OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
        "System.Single,System.Int32,System.Single,System.Single)");
    return binding.Get<Physics2DCalls::INTERNAL_CALL_RaycastAll>()(&origin, &direction, distance, layerMask,
                                                                    -kInfinity, kInfinity);
}

void DefinePhysics2DClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using H = RaycastHit2DLayout;
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    ManagedClass* body =
        DefineClass<EngineObjectLayout>(image, "Rigidbody2D", image.FindClass(kNamespace, "Component"));
    ManagedClass* collider =
        DefineClass<EngineObjectLayout>(image, "Collider2D", image.FindClass(kNamespace, "Behaviour"));
    DefineManagedMethod<&Collider2DMembers::GetAttachedRigidbody>(*collider, "get_attachedRigidbody",
                                                                  kProperty, body->GetType(), {});
    ManagedClass* hit = image.DefineValueType<H>(kNamespace, "RaycastHit2D", kPublicClass);
    hit->AddField("m_Centroid", &H::m_Centroid, vector2, kManagedFieldPrivate);
    hit->AddField("m_Point", &H::m_Point, vector2, kManagedFieldPrivate);
    hit->AddField("m_Normal", &H::m_Normal, vector2, kManagedFieldPrivate);
    hit->AddField("m_Distance", &H::m_Distance, single, kManagedFieldPrivate);
    hit->AddField("m_Fraction", &H::m_Fraction, single, kManagedFieldPrivate);
    hit->AddField("m_Collider", &H::m_Collider, collider->GetType(), kManagedFieldPrivate);
    DefineManagedMethod<&RaycastHit2DMembers::GetPoint>(*hit, "get_point", kProperty, vector2, {});
    DefineManagedMethod<&RaycastHit2DMembers::GetNormal>(*hit, "get_normal", kProperty, vector2, {});
    DefineManagedMethod<&RaycastHit2DMembers::GetFraction>(*hit, "get_fraction", kProperty, single, {});
    DefineManagedMethod<&RaycastHit2DMembers::GetCollider>(*hit, "get_collider", kProperty,
                                                           collider->GetType(), {});
    DefineManagedMethod<&RaycastHit2DMembers::GetTransform>(*hit, "get_transform", kProperty,
                                                            image.FindClass(kNamespace, "Transform")->GetType(), {});
    DefineManagedMethod<&RaycastHit2DMembers::GetRigidbody>(*hit, "get_rigidbody", kProperty, body->GetType(),
                                                            {});
    ManagedClass* physics = DefineClass(image, "Physics2D", GetCoreClass(kCoreObject),
                                        kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    DefineStaticState(*physics, *body);
    DefineManagedMethod<&Physics2DQueries::GetRayIntersectionNonAlloc>(
        *physics, "GetRayIntersectionNonAlloc", kStaticMethod, GetCoreType(kCoreInt32),
        {image.FindClass(kNamespace, "Ray")->GetType(), hit->GetArrayClass(1)->GetType(), single,
         GetCoreType(kCoreInt32)});
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&Physics2DQueries::RaycastAnyDepth>(*physics, "Raycast", kStaticMethod, hit->GetType(),
                                                            {vector2, vector2, single, integer});
    DefineManagedMethod<&Physics2DQueries::Raycast>(*physics, "Raycast", kStaticMethod, hit->GetType(),
                                                    {vector2, vector2, single, integer, single, single});
    DefineManagedMethod<&Physics2DQueries::RaycastAll>(*physics, "RaycastAll", kStaticMethod,
                                                       hit->GetArrayClass(1)->GetType(),
                                                       {vector2, vector2, single, integer});
}

} // namespace Orvex
