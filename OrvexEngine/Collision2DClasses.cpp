// OrvexEngine/Collision2DClasses.cpp
#include "OrvexEngine/Collision2DClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/Collision2DLayouts.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

namespace Orvex {

// Describes the 2D contact point and collision records to the script runtime, with fields only and
// no methods. The contact is a value type and is defined first, because the collision holds an
// array of it. Vector2, Collider2D and Rigidbody2D must already be in the image.
void DefineCollision2DClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* collider = image.FindClass(kNamespace, "Collider2D")->GetType();
    using P = ContactPoint2DLayout;
    ManagedClass* contact = image.DefineValueType<P>(kNamespace, "ContactPoint2D", kSerializableClass);
    // Each script field name is tied to a C++ member through its member pointer, so a change to
    // the layout struct has to be carried over here.
    contact->AddField("m_Point", &P::m_Point, vector2, kManagedFieldPrivate);
    contact->AddField("m_Normal", &P::m_Normal, vector2, kManagedFieldPrivate);
    contact->AddField("m_Collider", &P::m_Collider, collider, kManagedFieldPrivate);
    contact->AddField("m_OtherCollider", &P::m_OtherCollider, collider, kManagedFieldPrivate);
    using C = Collision2DLayout;
    ManagedClass* collision = DefineClass<C>(image, "Collision2D", GetCoreClass(kCoreObject));
    collision->AddField("m_Rigidbody", &C::m_Rigidbody, image.FindClass(kNamespace, "Rigidbody2D")->GetType(),
                        kManagedFieldPrivate);
    collision->AddField("m_Collider", &C::m_Collider, collider, kManagedFieldPrivate);
    // Typed as a one-dimensional array of ContactPoint2D, derived from the class just defined.
    collision->AddField("m_Contacts", &C::m_Contacts, contact->GetArrayClass(1)->GetType(), kManagedFieldPrivate);
    collision->AddField("m_RelativeVelocity", &C::m_RelativeVelocity, vector2, kManagedFieldPrivate);
}

} // namespace Orvex
