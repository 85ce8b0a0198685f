// OrvexEngine/ControllerColliderHitClass.cpp
#include "OrvexEngine/ControllerColliderHitClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ControllerColliderHitMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Declares the managed class ControllerColliderHit, with private fields laid over the native
// ControllerColliderHitLayout and public getters that read them. No setters are defined, so
// scripts see a read-only record. Vector3 and Collider must already be in the image, because their
// types are taken first and used for both fields and getters.
void DefineControllerColliderHitClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using H = ControllerColliderHitLayout;
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* collider = image.FindClass(kNamespace, "Collider")->GetType();
    const ManagedType* single = GetCoreClass(kCoreSingle)->GetType();
    ManagedClass* hit = DefineClass<H>(image, "ControllerColliderHit", GetCoreClass(kCoreObject));
    // The controller is typed as a plain Collider, in the field as well as in its getter, so a
    // script needs a cast to reach more specific members.
    hit->AddField("m_Controller", &H::m_Controller, collider, kManagedFieldPrivate);
    hit->AddField("m_Collider", &H::m_Collider, collider, kManagedFieldPrivate);
    hit->AddField("m_Point", &H::m_Point, vector3, kManagedFieldPrivate);
    hit->AddField("m_Normal", &H::m_Normal, vector3, kManagedFieldPrivate);
    hit->AddField("m_MoveDirection", &H::m_MoveDirection, vector3, kManagedFieldPrivate);
    hit->AddField("m_MoveLength", &H::m_MoveLength, single, kManagedFieldPrivate);
    // The one field here without a getter; it still takes its place in the layout.
    hit->AddField("m_Push", &H::m_Push, GetCoreClass(kCoreInt32)->GetType(), kManagedFieldPrivate);
    DefineManagedMethod<&ControllerColliderHitMembers::GetController>(*hit, "get_controller", kProperty, collider, {});
    DefineManagedMethod<&ControllerColliderHitMembers::GetCollider>(*hit, "get_collider", kProperty, collider, {});
    DefineManagedMethod<&ControllerColliderHitMembers::GetPoint>(*hit, "get_point", kProperty, vector3, {});
    DefineManagedMethod<&ControllerColliderHitMembers::GetNormal>(*hit, "get_normal", kProperty, vector3, {});
    DefineManagedMethod<&ControllerColliderHitMembers::GetMoveDirection>(*hit, "get_moveDirection", kProperty, vector3, {});
    DefineManagedMethod<&ControllerColliderHitMembers::GetMoveLength>(*hit, "get_moveLength", kProperty, single, {});
}

} // namespace Orvex
