// OrvexEngine/PhysicsClass.cpp
#include "OrvexEngine/PhysicsClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/PhysicsMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>

namespace Orvex {
namespace {
namespace PhysicsDefinition {

using namespace EngineAssemblyDefinition;

// The program's data, as the collector scans it anyway.
int32_t g_DefaultRaycastLayers = PhysicsMembers::kDefaultRaycastLayers;

ManagedClass* DefineRaycastHit(ManagedImage& image, const ManagedType* vector3) {
    using H = RaycastHitLayout;
    const ManagedType* collider = image.FindClass(kNamespace, "Collider")->GetType();
    ManagedClass* hit = image.DefineValueType<H>(kNamespace, "RaycastHit", kPublicClass);
    hit->AddField("m_Point", &H::m_Point, vector3, kManagedFieldPrivate);
    hit->AddField("m_Normal", &H::m_Normal, vector3, kManagedFieldPrivate);
    hit->AddField("m_FaceID", &H::m_FaceID, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    hit->AddField("m_Distance", &H::m_Distance, GetCoreType(kCoreSingle), kManagedFieldPrivate);
    hit->AddField("m_UV", &H::m_UV, image.FindClass(kNamespace, "Vector2")->GetType(), kManagedFieldPrivate);
    hit->AddField("m_Collider", &H::m_Collider, collider, kManagedFieldPrivate);
    using M = RaycastHitMembers;
    DefineManagedMethod<&M::GetPoint>(*hit, "get_point", kProperty, vector3, {});
    DefineManagedMethod<&M::GetNormal>(*hit, "get_normal", kProperty, vector3, {});
    DefineManagedMethod<&M::GetDistance>(*hit, "get_distance", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&M::GetCollider>(*hit, "get_collider", kProperty, collider, {});
    DefineManagedMethod<&M::GetRigidbody>(*hit, "get_rigidbody", kProperty,
                                          image.FindClass(kNamespace, "Rigidbody")->GetType(), {});
    return hit;
}

void DefineRaycasts(ManagedImage& image, ManagedClass& physics, const ManagedType* vector3,
                    const ManagedType* hit) {
    using P = PhysicsMembers;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* ray = image.FindClass(kNamespace, "Ray")->GetType();
    const ManagedType* hits = hit->m_Class->GetArrayClass(1)->GetType();
    DefineManagedMethod<&P::Internal_RaycastTest>(physics, "Raycast", kStaticMethod, boolean,
                                                  {vector3, vector3, single, integer});
    // An out record is the caller's own value, passed by its address like any value.
    DefineManagedMethod<&P::Internal_Raycast>(physics, "Raycast", kStaticMethod, boolean,
                                              {vector3, vector3, hit, single, integer});
    DefineManagedMethod<&P::RaycastRay>(physics, "Raycast", kStaticMethod, boolean,
                                        {ray, hit, single, integer});
    DefineManagedMethod<&P::RaycastAllRay>(physics, "RaycastAll", kStaticMethod, hits,
                                           {ray, single, integer});
    DefineManagedMethod<&P::RaycastAll>(physics, "RaycastAll", kStaticMethod, hits,
                                        {vector3, vector3, single, integer});
    DefineManagedMethod<&P::Internal_Raycast>(physics, "Internal_Raycast", kPrivateStatic, boolean,
                                              {vector3, vector3, hit, single, integer});
    DefineManagedMethod<&P::Internal_RaycastTest>(physics, "Internal_RaycastTest", kPrivateStatic, boolean,
                                                  {vector3, vector3, single, integer});
}

} // namespace PhysicsDefinition
} // namespace

void DefinePhysicsClass(ManagedImage& image) {
    using namespace PhysicsDefinition;
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* hit = DefineRaycastHit(image, vector3)->GetType();
    ManagedClass* physics = DefineClass(image, "Physics", GetCoreClass(kCoreObject),
                                        kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    physics->AddStaticField("DefaultRaycastLayers", &g_DefaultRaycastLayers, GetCoreType(kCoreInt32),
                            kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    DefineManagedMethod<&PhysicsMembers::SetGravity>(*physics, "set_gravity", kStaticProperty,
                                                     GetCoreType(kCoreVoid), {vector3});
    DefineRaycasts(image, *physics, vector3, hit);
}

} // namespace Orvex
