// OrvexEngine/ControllerColliderHitClass.cpp
#include "OrvexEngine/ControllerColliderHitClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ControllerColliderHitLayout.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace ControllerColliderHitDefinition {

using namespace EngineAssemblyDefinition;

struct HitMembers : ControllerColliderHitLayout {
    EngineObjectLayout* GetController() { return m_Controller; }
    EngineObjectLayout* GetCollider() { return m_Collider; }
    Vector3Layout GetPoint() { return m_Point; }
    Vector3Layout GetNormal() { return m_Normal; }
    Vector3Layout GetMoveDirection() { return m_MoveDirection; }
    float GetMoveLength() { return m_MoveLength; }
};

} // namespace ControllerColliderHitDefinition
} // namespace

void DefineControllerColliderHitClass(ManagedImage& image) {
    using namespace ControllerColliderHitDefinition;
    using H = ControllerColliderHitLayout;
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* collider = image.FindClass(kNamespace, "Collider")->GetType();
    const ManagedType* single = GetCoreClass(kCoreSingle)->GetType();
    ManagedClass* hit = DefineClass<H>(image, "ControllerColliderHit", GetCoreClass(kCoreObject));
    hit->AddField("m_Controller", &H::m_Controller, collider, kManagedFieldPrivate);
    hit->AddField("m_Collider", &H::m_Collider, collider, kManagedFieldPrivate);
    hit->AddField("m_Point", &H::m_Point, vector3, kManagedFieldPrivate);
    hit->AddField("m_Normal", &H::m_Normal, vector3, kManagedFieldPrivate);
    hit->AddField("m_MoveDirection", &H::m_MoveDirection, vector3, kManagedFieldPrivate);
    hit->AddField("m_MoveLength", &H::m_MoveLength, single, kManagedFieldPrivate);
    hit->AddField("m_Push", &H::m_Push, GetCoreClass(kCoreInt32)->GetType(), kManagedFieldPrivate);
    DefineManagedMethod<&HitMembers::GetController>(*hit, "get_controller", kProperty, collider, {});
    DefineManagedMethod<&HitMembers::GetCollider>(*hit, "get_collider", kProperty, collider, {});
    DefineManagedMethod<&HitMembers::GetPoint>(*hit, "get_point", kProperty, vector3, {});
    DefineManagedMethod<&HitMembers::GetNormal>(*hit, "get_normal", kProperty, vector3, {});
    DefineManagedMethod<&HitMembers::GetMoveDirection>(*hit, "get_moveDirection", kProperty, vector3, {});
    DefineManagedMethod<&HitMembers::GetMoveLength>(*hit, "get_moveLength", kProperty, single, {});
}

} // namespace Orvex
