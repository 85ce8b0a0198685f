// OrvexEngine/TransformClass.cpp
#include "OrvexEngine/TransformClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/TransformCalls.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace TransformDefinition {

using namespace EngineAssemblyDefinition;

// Visible inside the engine assembly only.
constexpr uint32_t kInternalMethod = 0x3 | kManagedMethodHideBySignature;

constexpr int32_t kWorld = 0;
constexpr int32_t kSelf = 1;
// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_SpaceValues[] = {kWorld, kSelf};
constexpr const char* kSpaceNames[] = {"World", "Self"};

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr Vector3Layout kUp{0.0f, 1.0f, 0.0f};

ManagedClass* g_EnumeratorClass = nullptr;

struct TransformMembers : EngineObjectLayout {
    // A struct property's getter: a zero-filled local, filled by the call through its reference.
    template <typename Call, typename Value>
    Value Read(ManagedInternalCallBinding& binding) {
        Value value{};
        binding.Get<Call>()(this, &value);
        return value;
    }

    Vector3Layout GetPosition() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_position, Vector3Layout>(binding);
    }
    void SetPosition(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_position(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_position>()(this, &value);
    }
    Vector3Layout GetLocalPosition() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localPosition(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localPosition, Vector3Layout>(binding);
    }
    void SetLocalPosition(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localPosition(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localPosition>()(this, &value);
    }
    Vector3Layout GetEulerAngles() {
        return Vector3Math::Multiply(QuaternionMath::ToEulerRad(GetRotation()), kRadiansToDegrees);
    }
    Vector3Layout GetLocalEulerAngles() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localEulerAngles(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localEulerAngles, Vector3Layout>(binding);
    }
    void SetLocalEulerAngles(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localEulerAngles(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localEulerAngles>()(this, &value);
    }
    Vector3Layout GetRight() { return QuaternionMath::Rotate(GetRotation(), {1.0f, 0.0f, 0.0f}); }
    Vector3Layout GetUp() { return QuaternionMath::Rotate(GetRotation(), kUp); }
    Vector3Layout GetForward() { return QuaternionMath::Rotate(GetRotation(), {0.0f, 0.0f, 1.0f}); }
    QuaternionLayout GetRotation() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_rotation(OrvexEngine.Quaternion&)");
        return Read<TransformCalls::INTERNAL_get_rotation, QuaternionLayout>(binding);
    }
    void SetRotation(QuaternionLayout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_rotation(OrvexEngine.Quaternion&)");
        binding.Get<TransformCalls::INTERNAL_set_rotation>()(this, &value);
    }
    QuaternionLayout GetLocalRotation() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localRotation(OrvexEngine.Quaternion&)");
        return Read<TransformCalls::INTERNAL_get_localRotation, QuaternionLayout>(binding);
    }
    void SetLocalRotation(QuaternionLayout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localRotation(OrvexEngine.Quaternion&)");
        binding.Get<TransformCalls::INTERNAL_set_localRotation>()(this, &value);
    }
    Vector3Layout GetLocalScale() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localScale(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localScale, Vector3Layout>(binding);
    }
    void SetLocalScale(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localScale(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localScale>()(this, &value);
    }
    Vector3Layout GetLossyScale() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_lossyScale(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_lossyScale, Vector3Layout>(binding);
    }
    Matrix4x4Layout GetWorldToLocalMatrix() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix(OrvexEngine.Matrix4x4&)");
        return Read<TransformCalls::INTERNAL_get_worldToLocalMatrix, Matrix4x4Layout>(binding);
    }
    Matrix4x4Layout GetLocalToWorldMatrix() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix(OrvexEngine.Matrix4x4&)");
        return Read<TransformCalls::INTERNAL_get_localToWorldMatrix, Matrix4x4Layout>(binding);
    }

    // Parenting.
    EngineObjectLayout* GetParentInternal() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_parentInternal()");
        return binding.Get<TransformCalls::get_parentInternal>()(this);
    }
    void SetParentInternal(EngineObjectLayout* parent) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::set_parentInternal(OrvexEngine.Transform)");
        binding.Get<TransformCalls::set_parentInternal>()(this, parent);
    }
    EngineObjectLayout* GetParent() { return GetParentInternal(); }
    void SetParentProperty(EngineObjectLayout* parent) { SetParentInternal(parent); }
    void SetParentKeepingWorld(EngineObjectLayout* parent) { SetParent(parent, true); }
    void SetParent(EngineObjectLayout* parent, bool worldPositionStays) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::SetParent(OrvexEngine.Transform,System.Boolean)");
        binding.Get<TransformCalls::SetParent>()(this, parent, worldPositionStays);
    }

    // Relative movement.
    void TranslateSelf(Vector3Layout translation) { Translate(translation, kSelf); }
    void Translate(Vector3Layout translation, int32_t relativeTo) {
        const Vector3Layout offset = relativeTo == kWorld ? translation : TransformDirection(translation);
        SetPosition(Vector3Math::Add(GetPosition(), offset));
    }
    void RotateSelf(Vector3Layout eulerAngles) { Rotate(eulerAngles, kSelf); }
    // In world space the rotation is read afresh for each of its three uses.
    void Rotate(Vector3Layout eulerAngles, int32_t relativeTo) {
        const QuaternionLayout turn =
            QuaternionMath::FromEulerRad(Vector3Math::Multiply(eulerAngles, kDegreesToRadians));
        if (relativeTo == kSelf) {
            SetLocalRotation(QuaternionMath::Multiply(GetLocalRotation(), turn));
            return;
        }
        const QuaternionLayout first = GetRotation();
        const QuaternionLayout inverse = QuaternionMath::Inverse(GetRotation());
        const QuaternionLayout turnInWorld =
            QuaternionMath::Multiply(QuaternionMath::Multiply(inverse, turn), GetRotation());
        SetRotation(QuaternionMath::Multiply(first, turnInWorld));
    }
    void RotateAngles(float xAngle, float yAngle, float zAngle, int32_t relativeTo) {
        Rotate({xAngle, yAngle, zAngle}, relativeTo);
    }
    void RotateAboutAxisSelf(Vector3Layout axis, float angle) { RotateAboutAxis(axis, angle, kSelf); }
    void RotateAboutAxis(Vector3Layout axis, float angle, int32_t relativeTo) {
        if (relativeTo == kSelf)
            axis = TransformDirection(axis);
        RotateAroundInternal(axis, angle * kDegreesToRadians);
    }
    // The axis in world space, the angle in radians.
    void RotateAroundInternal(Vector3Layout axis, float angle) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal("
            "OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single)");
        binding.Get<TransformCalls::INTERNAL_CALL_RotateAroundInternal>()(this, &axis, angle);
    }
    void LookAtTarget(EngineObjectLayout* target) { LookAtTargetWithUp(target, kUp); }
    void LookAtTargetWithUp(EngineObjectLayout* target, Vector3Layout worldUp) {
        if (ObjectComparison::EqualsNull(target))
            return;
        LookAt(static_cast<TransformMembers*>(target)->GetPosition(), worldUp);
    }
    void LookAt(Vector3Layout worldPosition, Vector3Layout worldUp) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_LookAt("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&,"
                                                  "OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_CALL_LookAt>()(this, &worldPosition, &worldUp);
    }

    // Conversions.
    Vector3Layout TransformDirection(Vector3Layout direction) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_TransformDirection("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_TransformDirection>()(this, &direction);
    }
    Vector3Layout InverseTransformDirection(Vector3Layout direction) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection(OrvexEngine.Transform,"
            "OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_InverseTransformDirection>()(this, &direction);
    }
    Vector3Layout TransformPoint(Vector3Layout position) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_TransformPoint("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_TransformPoint>()(this, &position);
    }
    Vector3Layout TransformPointXYZ(float x, float y, float z) { return TransformPoint({x, y, z}); }
    Vector3Layout InverseTransformPoint(Vector3Layout position) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint("
            "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_InverseTransformPoint>()(this, &position);
    }

    // Children and search.
    int32_t GetChildCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_childCount()");
        return binding.Get<TransformCalls::get_childCount>()(this);
    }
    EngineObjectLayout* GetChild(int32_t index) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::GetChild(System.Int32)");
        return binding.Get<TransformCalls::GetChild>()(this, index);
    }
    void SetAsFirstSibling() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::SetAsFirstSibling()");
        binding.Get<TransformCalls::SetAsFirstSibling>()(this);
    }
    EngineObjectLayout* Find(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::Find(System.String)");
        return binding.Get<TransformCalls::Find>()(this, name);
    }
    bool GetHasChanged() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_hasChanged()");
        return binding.Get<TransformCalls::get_hasChanged>()(this);
    }
    void SetHasChanged(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::set_hasChanged(System.Boolean)");
        binding.Get<TransformCalls::set_hasChanged>()(this, value);
    }
    ManagedObject* GetEnumerator();
};

// Transform.Enumerator: live, so children added or removed during a loop change what it sees.
struct TransformEnumeratorLayout : ManagedObject {
    EngineObjectLayout* outer;
    int32_t currentIndex;

    void Construct(EngineObjectLayout* transform) {
        outer = transform;
        currentIndex = -1;
    }
    bool MoveNext() {
        const int32_t count = static_cast<TransformMembers*>(outer)->GetChildCount();
        return ++currentIndex < count;
    }
    EngineObjectLayout* GetCurrent() { return static_cast<TransformMembers*>(outer)->GetChild(currentIndex); }
    void Reset() { currentIndex = -1; }
};

ManagedObject* TransformMembers::GetEnumerator() {
    auto* enumerator = static_cast<TransformEnumeratorLayout*>(ManagedHeap::NewObject(g_EnumeratorClass));
    enumerator->Construct(this);
    return enumerator;
}

ManagedClass* DefineSpace(ManagedImage& image) {
    ManagedClass* space = image.DefineEnum(kNamespace, "Space", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kSpaceNames); ++index)
        space->AddStaticField(kSpaceNames[index], &g_SpaceValues[index], space->GetType(),
                              kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return space;
}

// The values a transform's members cross with.
struct MemberTypes {
    const ManagedType* self;
    const ManagedType* vector3;
    const ManagedType* quaternion;
    const ManagedType* matrix;
    const ManagedType* space;
};

void DefinePose(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* vector3 = types.vector3;
    const ManagedType* quaternion = types.quaternion;
    DefineManagedMethod<&T::GetPosition>(transform, "get_position", kProperty, vector3, {});
    DefineManagedMethod<&T::SetPosition>(transform, "set_position", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetLocalPosition>(transform, "get_localPosition", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalPosition>(transform, "set_localPosition", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetEulerAngles>(transform, "get_eulerAngles", kProperty, vector3, {});
    DefineManagedMethod<&T::GetLocalEulerAngles>(transform, "get_localEulerAngles", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalEulerAngles>(transform, "set_localEulerAngles", kProperty, none,
                                                 {vector3});
    DefineManagedMethod<&T::GetRight>(transform, "get_right", kProperty, vector3, {});
    DefineManagedMethod<&T::GetUp>(transform, "get_up", kProperty, vector3, {});
    DefineManagedMethod<&T::GetForward>(transform, "get_forward", kProperty, vector3, {});
    DefineManagedMethod<&T::GetRotation>(transform, "get_rotation", kProperty, quaternion, {});
    DefineManagedMethod<&T::SetRotation>(transform, "set_rotation", kProperty, none, {quaternion});
    DefineManagedMethod<&T::GetLocalRotation>(transform, "get_localRotation", kProperty, quaternion, {});
    DefineManagedMethod<&T::SetLocalRotation>(transform, "set_localRotation", kProperty, none, {quaternion});
    DefineManagedMethod<&T::GetLocalScale>(transform, "get_localScale", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalScale>(transform, "set_localScale", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetLossyScale>(transform, "get_lossyScale", kProperty, vector3, {});
    DefineManagedMethod<&T::GetWorldToLocalMatrix>(transform, "get_worldToLocalMatrix", kProperty,
                                                   types.matrix, {});
    DefineManagedMethod<&T::GetLocalToWorldMatrix>(transform, "get_localToWorldMatrix", kProperty,
                                                   types.matrix, {});
}

void DefineParenting(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* self = types.self;
    DefineManagedMethod<&T::GetParent>(transform, "get_parent", kProperty, self, {});
    DefineManagedMethod<&T::SetParentProperty>(transform, "set_parent", kProperty, none, {self});
    DefineManagedMethod<&T::GetParentInternal>(transform, "get_parentInternal",
                                               kInternalMethod | kManagedMethodSpecialName, self, {});
    DefineManagedMethod<&T::SetParentInternal>(transform, "set_parentInternal",
                                               kInternalMethod | kManagedMethodSpecialName, none, {self});
    DefineManagedMethod<&T::SetParentKeepingWorld>(transform, "SetParent", kPublicMethod, none, {self});
    DefineManagedMethod<&T::SetParent>(transform, "SetParent", kPublicMethod, none,
                                       {self, GetCoreType(kCoreBoolean)});
}

void DefineMovement(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = types.vector3;
    const ManagedType* space = types.space;
    DefineManagedMethod<&T::TranslateSelf>(transform, "Translate", kPublicMethod, none, {vector3});
    DefineManagedMethod<&T::Translate>(transform, "Translate", kPublicMethod, none, {vector3, space});
    DefineManagedMethod<&T::RotateSelf>(transform, "Rotate", kPublicMethod, none, {vector3});
    DefineManagedMethod<&T::Rotate>(transform, "Rotate", kPublicMethod, none, {vector3, space});
    DefineManagedMethod<&T::RotateAngles>(transform, "Rotate", kPublicMethod, none,
                                          {single, single, single, space});
    DefineManagedMethod<&T::RotateAboutAxisSelf>(transform, "Rotate", kPublicMethod, none, {vector3, single});
    DefineManagedMethod<&T::RotateAboutAxis>(transform, "Rotate", kPublicMethod, none,
                                             {vector3, single, space});
    DefineManagedMethod<&T::RotateAroundInternal>(transform, "RotateAroundInternal", kInternalMethod, none,
                                                  {vector3, single});
    DefineManagedMethod<&T::LookAtTarget>(transform, "LookAt", kPublicMethod, none, {types.self});
    DefineManagedMethod<&T::LookAtTargetWithUp>(transform, "LookAt", kPublicMethod, none,
                                                {types.self, vector3});
    DefineManagedMethod<&T::LookAt>(transform, "LookAt", kPublicMethod, none, {vector3, vector3});
}

void DefineConversions(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = types.vector3;
    DefineManagedMethod<&T::TransformDirection>(transform, "TransformDirection", kPublicMethod, vector3,
                                                {vector3});
    DefineManagedMethod<&T::InverseTransformDirection>(transform, "InverseTransformDirection", kPublicMethod,
                                                       vector3, {vector3});
    DefineManagedMethod<&T::TransformPoint>(transform, "TransformPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&T::TransformPointXYZ>(transform, "TransformPoint", kPublicMethod, vector3,
                                               {single, single, single});
    DefineManagedMethod<&T::InverseTransformPoint>(transform, "InverseTransformPoint", kPublicMethod, vector3,
                                                   {vector3});
}

void DefineChildren(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&T::GetChildCount>(transform, "get_childCount", kProperty, GetCoreType(kCoreInt32),
                                           {});
    DefineManagedMethod<&T::GetChild>(transform, "GetChild", kPublicMethod, types.self,
                                      {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&T::SetAsFirstSibling>(transform, "SetAsFirstSibling", kPublicMethod, none, {});
    DefineManagedMethod<&T::Find>(transform, "Find", kPublicMethod, types.self, {string});
    DefineManagedMethod<&T::Find>(transform, "FindChild", kPublicMethod, types.self, {string});
    DefineManagedMethod<&T::GetHasChanged>(transform, "get_hasChanged", kProperty, boolean, {});
    DefineManagedMethod<&T::SetHasChanged>(transform, "set_hasChanged", kProperty, none, {boolean});
    DefineManagedMethod<&T::GetEnumerator>(transform, "GetEnumerator", kPublicMethod,
                                           GetCoreType(kCoreEnumerator), {});
}

// A nested class is named after the class that encloses it.
void DefineEnumerator(ManagedImage& image, const ManagedType* transform) {
    using E = TransformEnumeratorLayout;
    ManagedClass* enumeratorInterface = GetCoreClass(kCoreEnumerator);
    ManagedClass* enumerator =
        image.DefineClass<E>(kNamespace, "Transform/Enumerator", GetCoreClass(kCoreObject),
                             kManagedTypeNestedPublic | kManagedTypeSealed);
    enumerator->AddInterface(enumeratorInterface);
    enumerator->AddField("outer", &E::outer, transform, kManagedFieldPrivate);
    enumerator->AddField("currentIndex", &E::currentIndex, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    const uint32_t implementation = kPublicMethod | kManagedMethodVirtual | kManagedMethodFinal;
    DefineManagedMethod<&E::Construct>(
        *enumerator, ".ctor", kInternalMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName,
        GetCoreType(kCoreVoid), {transform});
    DefineManagedMethod<&E::MoveNext>(*enumerator, "MoveNext", implementation, GetCoreType(kCoreBoolean), {})
        ->SetOverridden(enumeratorInterface->FindMethod("MoveNext", 0, 0));
    DefineManagedMethod<&E::GetCurrent>(
        *enumerator, "get_Current", implementation | kManagedMethodSpecialName, GetCoreType(kCoreObject), {})
        ->SetOverridden(enumeratorInterface->FindMethod("get_Current", 0, 0));
    DefineManagedMethod<&E::Reset>(*enumerator, "Reset", implementation, GetCoreType(kCoreVoid), {})
        ->SetOverridden(enumeratorInterface->FindMethod("Reset", 0, 0));
    g_EnumeratorClass = enumerator;
}

} // namespace TransformDefinition
} // namespace

void DefineTransformClass(ManagedImage& image) {
    using namespace TransformDefinition;
    ManagedClass* transform = image.FindClass(kNamespace, "Transform");
    const MemberTypes types{transform->GetType(), image.FindClass(kNamespace, "Vector3")->GetType(),
                            image.FindClass(kNamespace, "Quaternion")->GetType(),
                            image.FindClass(kNamespace, "Matrix4x4")->GetType(),
                            DefineSpace(image)->GetType()};
    DefinePose(*transform, types);
    DefineParenting(*transform, types);
    DefineMovement(*transform, types);
    DefineConversions(*transform, types);
    DefineChildren(*transform, types);
    DefineEnumerator(image, types.self);
}

} // namespace Orvex
