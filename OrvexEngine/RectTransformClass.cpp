// OrvexEngine/RectTransformClass.cpp
#include "OrvexEngine/RectTransformClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "OrvexEngine/Interop/RectTransformCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <iterator>

namespace Orvex {
namespace {


int32_t g_EdgeValues[] = {0, 1, 2, 3};
constexpr const char* kEdgeNames[] = {"Left", "Right", "Top", "Bottom"};
int32_t g_AxisValues[] = {0, 1};
constexpr const char* kAxisNames[] = {"Horizontal", "Vertical"};

ManagedClass* g_RectTransformClass = nullptr;
// OrvexEngine.RectTransform.reapplyDrivenProperties: the collector scans it as the program's data.
ManagedDelegate* g_ReapplyDrivenProperties = nullptr;

// OrvexEngine.DrivenTransformProperties, one bit a value the tracker is told of.
EngineAssemblyDefinition::EnumMember g_DrivenTransformProperties[] = {
    {"None", 0},
    {"All", -1},
    {"AnchoredPositionX", 1 << 1},
    {"AnchoredPositionY", 1 << 2},
    {"AnchoredPositionZ", 1 << 3},
    {"Rotation", 1 << 4},
    {"ScaleX", 1 << 5},
    {"ScaleY", 1 << 6},
    {"ScaleZ", 1 << 7},
    {"AnchorMinX", 1 << 8},
    {"AnchorMinY", 1 << 9},
    {"AnchorMaxX", 1 << 10},
    {"AnchorMaxY", 1 << 11},
    {"SizeDeltaX", 1 << 12},
    {"SizeDeltaY", 1 << 13},
    {"PivotX", 1 << 14},
    {"PivotY", 1 << 15},
    {"AnchoredPosition", (1 << 1) | (1 << 2)},
    {"AnchoredPosition3D", (1 << 1) | (1 << 2) | (1 << 3)},
    {"Scale", (1 << 5) | (1 << 6) | (1 << 7)},
    {"AnchorMin", (1 << 8) | (1 << 9)},
    {"AnchorMax", (1 << 10) | (1 << 11)},
    {"Anchors", (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11)},
    {"SizeDelta", (1 << 12) | (1 << 13)},
    {"Pivot", (1 << 14) | (1 << 15)},
};

float& Component(Vector2Layout& value, int32_t axis) {
    return axis == 0 ? value.x : value.y;
}

} // namespace

Vector2Layout RectTransformLayout::GetVector(ManagedInternalCallBinding& binding) {
    Vector2Layout value{};
    binding.Get<RectTransformCalls::INTERNAL_vector2>()(this, &value);
    return value;
}

void RectTransformLayout::SetVector(ManagedInternalCallBinding& binding, Vector2Layout value) {
    binding.Get<RectTransformCalls::INTERNAL_vector2>()(this, &value);
}

Vector2Layout RectTransformLayout::GetAnchorMin() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_anchorMin(OrvexEngine.Vector2&)");
    return GetVector(binding);
}

void RectTransformLayout::SetAnchorMin(Vector2Layout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_set_anchorMin(OrvexEngine.Vector2&)");
    SetVector(binding, value);
}

Vector2Layout RectTransformLayout::GetAnchorMax() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_anchorMax(OrvexEngine.Vector2&)");
    return GetVector(binding);
}

void RectTransformLayout::SetAnchorMax(Vector2Layout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_set_anchorMax(OrvexEngine.Vector2&)");
    SetVector(binding, value);
}

Vector2Layout RectTransformLayout::GetAnchoredPosition() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_anchoredPosition(OrvexEngine.Vector2&)");
    return GetVector(binding);
}

void RectTransformLayout::SetAnchoredPosition(Vector2Layout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_set_anchoredPosition(OrvexEngine.Vector2&)");
    SetVector(binding, value);
}

Vector2Layout RectTransformLayout::GetSizeDelta() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_sizeDelta(OrvexEngine.Vector2&)");
    return GetVector(binding);
}

void RectTransformLayout::SetSizeDelta(Vector2Layout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_set_sizeDelta(OrvexEngine.Vector2&)");
    SetVector(binding, value);
}

Vector2Layout RectTransformLayout::GetPivot() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_pivot(OrvexEngine.Vector2&)");
    return GetVector(binding);
}

void RectTransformLayout::SetPivot(Vector2Layout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_set_pivot(OrvexEngine.Vector2&)");
    SetVector(binding, value);
}

RectLayout RectTransformLayout::GetRect() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectTransform::INTERNAL_get_rect(OrvexEngine.Rect&)");
    RectLayout value{};
    binding.Get<RectTransformCalls::INTERNAL_get_rect>()(this, &value);
    return value;
}

bool RectTransformLayout::FillLocalCorners(ManagedArray* corners, const char* message) {
    if (corners == nullptr || ManagedArrayGetLength(corners) < 4) {
        DebugMembers::InternalLog(DebugMembers::kErrorLevel, ManagedStringFromUTF8(message), nullptr);
        return false;
    }
    const RectLayout r = GetRect();
    auto* out = static_cast<Vector3Layout*>(ManagedArrayElementAddress(corners, 0, sizeof(Vector3Layout)));
    out[0] = {r.x, r.y, 0.0f};
    out[1] = {r.x, r.y + r.height, 0.0f};
    out[2] = {r.x + r.width, r.y + r.height, 0.0f};
    out[3] = {r.x + r.width, r.y, 0.0f};
    return true;
}

void RectTransformLayout::GetLocalCorners(ManagedArray* corners) {
    FillLocalCorners(corners, "Calling GetLocalCorners with an array that is null or has less than 4 elements.");
}

void RectTransformLayout::GetWorldCorners(ManagedArray* corners) {
    if (!FillLocalCorners(corners, "Calling GetWorldCorners with an array that is null or has less than 4 elements."))
        return;
    auto* out = static_cast<Vector3Layout*>(ManagedArrayElementAddress(corners, 0, sizeof(Vector3Layout)));
    for (int32_t i = 0; i < 4; ++i)
        out[i] = TransformPoint(out[i]);
}

void RectTransformLayout::SetInsetAndSizeFromParentEdge(int32_t edge, float inset, float size) {
    const int32_t axis = edge == kTop || edge == kBottom ? 1 : 0;
    const bool end = edge == kRight || edge == kTop;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2Layout anchorMin = GetAnchorMin();
    Component(anchorMin, axis) = anchor;
    SetAnchorMin(anchorMin);
    Vector2Layout anchorMax = GetAnchorMax();
    Component(anchorMax, axis) = anchor;
    SetAnchorMax(anchorMax);
    Vector2Layout sizeDelta = GetSizeDelta();
    Component(sizeDelta, axis) = size;
    SetSizeDelta(sizeDelta);
    Vector2Layout position = GetAnchoredPosition();
    Vector2Layout pivot = GetPivot();
    Component(position, axis) =
        end ? -inset - size * (1.0f - Component(pivot, axis)) : inset + size * Component(pivot, axis);
    SetAnchoredPosition(position);
}

void RectTransformLayout::SetSizeWithCurrentAnchors(int32_t axis, float size) {
    Vector2Layout sizeDelta = GetSizeDelta();
    Vector2Layout parent = GetParentSize();
    Vector2Layout anchorMax = GetAnchorMax();
    Vector2Layout anchorMin = GetAnchorMin();
    Component(sizeDelta, axis) =
        size - Component(parent, axis) * (Component(anchorMax, axis) - Component(anchorMin, axis));
    SetSizeDelta(sizeDelta);
}

Vector2Layout RectTransformLayout::GetParentSize() {
    EngineObjectLayout* parent = GetParent();
    if (parent == nullptr || !parent->m_Class->IsSubclassOf(g_RectTransformClass))
        return {0.0f, 0.0f};
    const RectLayout r = static_cast<RectTransformLayout*>(parent)->GetRect();
    return {r.width, r.height};
}

void RectTransformLayout::AddReapplyDrivenProperties(ManagedDelegate* value) {
    g_ReapplyDrivenProperties = ManagedDelegate::Combine(g_ReapplyDrivenProperties, value);
}

void RectTransformLayout::RemoveReapplyDrivenProperties(ManagedDelegate* value) {
    g_ReapplyDrivenProperties = ManagedDelegate::Remove(g_ReapplyDrivenProperties, value);
}

void RectTransformLayout::SendReapplyDrivenProperties(EngineObjectLayout* driven) {
    if (g_ReapplyDrivenProperties == nullptr)
        return;
    void* arguments[] = {driven};
    ManagedObject* exception = nullptr;
    g_ReapplyDrivenProperties->Invoke(arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

namespace {

void DefineDrivenRectTransformTracker(ManagedImage& image, const ManagedType* rectTransform) {
    using namespace EngineAssemblyDefinition;
    using T = DrivenRectTransformTrackerLayout;
    const ManagedType* properties = DefineEnum(image, "DrivenTransformProperties", g_DrivenTransformProperties);
    ManagedClass* tracker = image.DefineValueType<T>(kNamespace, "DrivenRectTransformTracker", kPublicClass);
    ManagedValueClass<T>::s_Class = tracker;
    DefineManagedMethod<&T::Add>(*tracker, "Add", kPublicMethod, GetCoreType(kCoreVoid),
                                 {image.FindClass(kNamespace, "Object")->GetType(), rectTransform, properties});
    DefineManagedMethod<&T::Clear>(*tracker, "Clear", kPublicMethod, GetCoreType(kCoreVoid), {});
}

} // namespace

void DefineRectTransformClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using R = RectTransformLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();
    const ManagedType* corners = image.FindClass(kNamespace, "Vector3")->GetArrayClass(1)->GetType();

    ManagedClass& rectTransform =
        *DefineClass<EngineObjectLayout>(image, "RectTransform", image.FindClass(kNamespace, "Transform"));
    g_RectTransformClass = &rectTransform;
    ManagedClass* edge = image.DefineEnum(kNamespace, "RectTransform/Edge", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(g_EdgeValues); ++index)
        edge->AddStaticField(kEdgeNames[index], &g_EdgeValues[index], edge->GetType(), kLiteralField);
    ManagedClass* axis = image.DefineEnum(kNamespace, "RectTransform/Axis", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(g_AxisValues); ++index)
        axis->AddStaticField(kAxisNames[index], &g_AxisValues[index], axis->GetType(), kLiteralField);

    DefineManagedMethod<&R::GetRect>(rectTransform, "get_rect", kProperty, rect, {});
    DefineManagedMethod<&R::GetAnchorMin>(rectTransform, "get_anchorMin", kProperty, vector2, {});
    DefineManagedMethod<&R::SetAnchorMin>(rectTransform, "set_anchorMin", kProperty, none, {vector2});
    DefineManagedMethod<&R::GetAnchorMax>(rectTransform, "get_anchorMax", kProperty, vector2, {});
    DefineManagedMethod<&R::SetAnchorMax>(rectTransform, "set_anchorMax", kProperty, none, {vector2});
    DefineManagedMethod<&R::GetAnchoredPosition>(rectTransform, "get_anchoredPosition", kProperty, vector2, {});
    DefineManagedMethod<&R::SetAnchoredPosition>(rectTransform, "set_anchoredPosition", kProperty, none, {vector2});
    DefineManagedMethod<&R::GetSizeDelta>(rectTransform, "get_sizeDelta", kProperty, vector2, {});
    DefineManagedMethod<&R::SetSizeDelta>(rectTransform, "set_sizeDelta", kProperty, none, {vector2});
    DefineManagedMethod<&R::GetPivot>(rectTransform, "get_pivot", kProperty, vector2, {});
    DefineManagedMethod<&R::SetPivot>(rectTransform, "set_pivot", kProperty, none, {vector2});
    DefineManagedMethod<&R::GetLocalCorners>(rectTransform, "GetLocalCorners", kPublicMethod, none, {corners});
    DefineManagedMethod<&R::GetWorldCorners>(rectTransform, "GetWorldCorners", kPublicMethod, none, {corners});
    DefineManagedMethod<&R::SetInsetAndSizeFromParentEdge>(rectTransform, "SetInsetAndSizeFromParentEdge",
                                                           kPublicMethod, none, {edge->GetType(), single, single});
    DefineManagedMethod<&R::SetSizeWithCurrentAnchors>(rectTransform, "SetSizeWithCurrentAnchors", kPublicMethod,
                                                       none, {axis->GetType(), single});
    DefineManagedMethod<&R::GetParentSize>(rectTransform, "GetParentSize", kPublicMethod, vector2, {});

    ManagedClass* reapply =
        DefineClass<ManagedDelegate>(image, "RectTransform/ReapplyDrivenProperties",
                                     GetCoreClass(kCoreMulticastDelegate), kPublicClass | kManagedTypeSealed);
    reapply->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {rectTransform.GetType()});
    rectTransform.AddStaticField("reapplyDrivenProperties", &g_ReapplyDrivenProperties, reapply->GetType(),
                                 kManagedFieldPublic | kManagedFieldStatic);
    DefineManagedMethod<&R::AddReapplyDrivenProperties>(rectTransform, "add_reapplyDrivenProperties", kStaticMethod,
                                                        none, {reapply->GetType()});
    DefineManagedMethod<&R::RemoveReapplyDrivenProperties>(rectTransform, "remove_reapplyDrivenProperties",
                                                           kStaticMethod, none, {reapply->GetType()});
    DefineManagedMethod<&R::SendReapplyDrivenProperties>(rectTransform, "SendReapplyDrivenProperties", kStaticMethod,
                                                         none, {rectTransform.GetType()});
    DefineDrivenRectTransformTracker(image, rectTransform.GetType());
}

} // namespace Orvex
