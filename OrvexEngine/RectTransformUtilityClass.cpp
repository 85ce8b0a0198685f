// OrvexEngine/RectTransformUtilityClass.cpp
#include "OrvexEngine/RectTransformUtilityClass.h"

#include "OrvexEngine/CameraClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/Interop/PlaneMembers.h"
#include "OrvexEngine/Interop/RectTransformUtilityCalls.h"
#include "OrvexEngine/Interop/TransformMembers.h"
#include "OrvexEngine/RectTransformClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Projects screen points onto the plane of a rect transform, hands the containment test and pixel
// snapping to internal calls, and mirrors or transposes layouts with its own arithmetic. A
// local-point query runs through the world-point query, which builds a ray here and intersects it
// with the rect's plane. The flips first narrow their argument to a live rect transform, then
// rewrite its layout through its getters and setters. That narrowing compares against a class
// pointer filled in by the define function at the end, so the definition has to run before a flip.
RayLayout RectTransformUtilityMembers::ScreenPointToRay(EngineObjectLayout* camera,
                                                        Vector2Layout screenPosition) {
    if (camera != nullptr)
        return static_cast<CameraLayout*>(camera)->ScreenPointToRay(
            {screenPosition.x, screenPosition.y, 0.0f});
    // Screen units serve directly as world units here: (200, 150) gives origin (200, 150, -100),
    // and a rect lying at z = 0 is met at distance 100.
    return {{screenPosition.x, screenPosition.y, -100.0f}, {0.0f, 0.0f, 1.0f}};
}

bool RectTransformUtilityMembers::ScreenPointToWorldPointInRectangle(EngineObjectLayout* rect,
                                                                     Vector2Layout screenPoint,
                                                                     EngineObjectLayout* cam,
                                                                     Vector3Layout& worldPoint) {
    // Cleared before the null check, so the exception path and the miss path both leave a defined
    // value behind.
    worldPoint = {0.0f, 0.0f, 0.0f};
    // Must come before the cast below, which binds a reference and needs a real object.
    if (rect == nullptr)
        RaiseManagedException(ManagedException::NewCore(
            kCoreNullReferenceException, "Object reference not set to an instance of an object"));
    const RayLayout ray = ScreenPointToRay(cam, screenPoint);
    auto& transform = static_cast<TransformMembers&>(*rect);
    PlaneMembers plane{};
    // The plane passes through the transform's position, with the rect's own -z axis as normal. An
    // unrotated rect gets (0, 0, -1), facing a ray that travels along +z. Only the plane matters,
    // not the rect's size, so a point outside its edges can still produce a hit.
    plane.Construct(QuaternionMath::Rotate(transform.GetRotation(), {0.0f, 0.0f, -1.0f}),
                    transform.GetPosition());
    float distance = 0.0f;
    // The result has to be checked by callers: after a miss the point is zero, which is also a
    // valid hit at the world origin.
    if (!plane.Raycast(ray, distance))
        return false;
    // Walks the ray by the distance found: (200, 150, -100) plus 100 times (0, 0, 1) gives (200,
    // 150, 0).
    worldPoint = Vector3Math::Add(ray.m_Origin, Vector3Math::Multiply(ray.m_Direction, distance));
    return true;
}

bool RectTransformUtilityMembers::ScreenPointToLocalPointInRectangle(EngineObjectLayout* rect,
                                                                     Vector2Layout screenPoint,
                                                                     EngineObjectLayout* cam,
                                                                     Vector2Layout& localPoint) {
    localPoint = {0.0f, 0.0f};
    Vector3Layout worldPoint{};
    // A null rect raises inside this call, so the cast below is reached only with an object.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, worldPoint))
        return false;
    // Turns the world hit into the rect's own space, where the origin is the transform's position
    // and not a corner. The depth is dropped, since the hit was taken on the plane through that
    // origin.
    const Vector3Layout local = static_cast<TransformMembers*>(rect)->InverseTransformPoint(worldPoint);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtilityMembers::RectangleContainsScreenPoint(EngineObjectLayout* rect,
                                                               Vector2Layout screenPoint,
                                                               EngineObjectLayout* cam) {
    // Built on the first call and reused by later ones. The text names the internal call with its
    // parameter types, so it has to agree with the function type given to Get below.
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint("
        "OrvexEngine.RectTransform,OrvexEngine.Vector2&,OrvexEngine.Camera)");
    // The point is this function's own copy, passed by address to match the by-reference
    // parameter; the address is good only until the call returns.
    return binding.Get<RectTransformUtilityCalls::INTERNAL_CALL_RectangleContainsScreenPoint>()(
        rect, &screenPoint, cam);
}

void RectTransformUtilityMembers::PixelAdjustPointInto(Vector2Layout point,
                                                       EngineObjectLayout* elementTransform,
                                                       EngineObjectLayout* canvas, Vector2Layout& output) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint("
        "OrvexEngine.Vector2&,OrvexEngine.Transform,OrvexEngine.Canvas,OrvexEngine.Vector2&)");
    // The input goes in as the address of a local copy, while the result is written straight into
    // the caller's variable.
    binding.Get<RectTransformUtilityCalls::INTERNAL_CALL_PixelAdjustPoint>()(&point, elementTransform, canvas,
                                                                             &output);
}

Vector2Layout RectTransformUtilityMembers::PixelAdjustPoint(Vector2Layout point,
                                                            EngineObjectLayout* elementTransform,
                                                            EngineObjectLayout* canvas) {
    // Starts at zero, so the value returned is defined even if the call writes nothing.
    Vector2Layout output{};
    PixelAdjustPointInto(point, elementTransform, canvas, output);
    return output;
}

RectLayout RectTransformUtilityMembers::PixelAdjustRect(EngineObjectLayout* rectTransform,
                                                        EngineObjectLayout* canvas) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RectTransformUtility::PixelAdjustRect(OrvexEngine.RectTransform,OrvexEngine.Canvas)");
    return binding.Get<RectTransformUtilityCalls::PixelAdjustRect>()(rectTransform, canvas);
}

namespace {

// Null until the define function stores the class; the live-rect test below reads it.
ManagedClass* g_RectTransform = nullptr;

// Returns a reference into the caller's value, so the flips can assign through it and change just
// one component.
float& AxisComponent(Vector2Layout& value, int32_t axis) {
    // Zero selects x and every other number selects y; the axis is not range-checked.
    return axis == RectTransformLayout::kHorizontal ? value.x : value.y;
}

// The live rect transform, or null for a missing, destroyed or plain transform.
RectTransformLayout* AsLiveRect(EngineObjectLayout* transform) {
    // The liveness test has to stay first: the short circuit keeps the class pointer from being
    // read through a null reference.
    if (!ObjectMembers::Implicit(transform) || !transform->m_Class->IsSubclassOf(g_RectTransform))
        return nullptr;
    return static_cast<RectTransformLayout*>(transform);
}

// Runs the flip on every rect-transform child, in child order, before the element itself.
template <typename Flip>
void FlipChildren(RectTransformLayout& rect, Flip flip) {
    for (int32_t index = 0; index < rect.GetChildCount(); ++index) {
        // A plain transform child is skipped together with everything below it, because the
        // descent continues only through rect transforms.
        if (RectTransformLayout* child = AsLiveRect(rect.GetChild(index)))
            flip(*child);
    }
}

} // namespace

void RectTransformUtilityMembers::FlipLayoutOnAxis(EngineObjectLayout* transform, int32_t axis,
                                                   bool keepPositioning, bool recursive) {
    RectTransformLayout* rect = AsLiveRect(transform);
    if (rect == nullptr)
        return;
    // The children receive false and true whatever this call was given for positioning, so the
    // whole chain of rect transforms below is mirrored in full.
    if (recursive)
        FlipChildren(*rect,
                     [axis](RectTransformLayout& child) { FlipLayoutOnAxis(&child, axis, false, true); });
    Vector2Layout pivot = rect->GetPivot();
    // Mirrors the pivot within the 0 to 1 range: 0.25 becomes 0.75, and a centred 0.5 stays put.
    AxisComponent(pivot, axis) = 1.0f - AxisComponent(pivot, axis);
    rect->SetPivot(pivot);
    // Keeping the positioning means that only the pivot changes; anchored position and anchors
    // stay as they were. The size delta is untouched either way, as mirroring alters no extent.
    if (keepPositioning)
        return;
    Vector2Layout anchoredPosition = rect->GetAnchoredPosition();
    AxisComponent(anchoredPosition, axis) = -AxisComponent(anchoredPosition, axis);
    rect->SetAnchoredPosition(anchoredPosition);
    Vector2Layout anchorMin = rect->GetAnchorMin();
    Vector2Layout anchorMax = rect->GetAnchorMax();
    // Saved because the next line overwrites the minimum that the new maximum is computed from.
    // Anchors 0.1 and 0.4 become 0.6 and 0.9: the ends trade places, so the minimum stays the
    // smaller one.
    const float oldMin = AxisComponent(anchorMin, axis);
    AxisComponent(anchorMin, axis) = 1.0f - AxisComponent(anchorMax, axis);
    AxisComponent(anchorMax, axis) = 1.0f - oldMin;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

void RectTransformUtilityMembers::FlipLayoutAxes(EngineObjectLayout* transform, bool keepPositioning,
                                                 bool recursive) {
    RectTransformLayout* rect = AsLiveRect(transform);
    if (rect == nullptr)
        return;
    if (recursive)
        FlipChildren(*rect, [](RectTransformLayout& child) { FlipLayoutAxes(&child, false, true); });
    rect->SetPivot(GetTransposed(rect->GetPivot()));
    // Swapped even when positioning is kept, since exchanging the axes exchanges width and height:
    // (160, 30) becomes (30, 160).
    rect->SetSizeDelta(GetTransposed(rect->GetSizeDelta()));
    if (keepPositioning)
        return;
    rect->SetAnchoredPosition(GetTransposed(rect->GetAnchoredPosition()));
    // Each anchor is transposed by itself, so no saved value is needed, and a minimum that was
    // below its maximum on both axes remains so.
    rect->SetAnchorMin(GetTransposed(rect->GetAnchorMin()));
    rect->SetAnchorMax(GetTransposed(rect->GetAnchorMax()));
}

void DefineRectTransformUtilityClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using U = RectTransformUtilityMembers;
    // The lookups are dereferenced at once, so these classes must already be in the image.
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* camera = image.FindClass(kNamespace, "Camera")->GetType();
    const ManagedType* canvas = image.FindClass(kNamespace, "Canvas")->GetType();
    // Kept beyond this function for the flips, besides supplying the parameter type used below.
    g_RectTransform = image.FindClass(kNamespace, "RectTransform");
    const ManagedType* rectTransform = g_RectTransform->GetType();
    const ManagedType* transform = image.FindClass(kNamespace, "Transform")->GetType();
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    ManagedClass& utility = *DefineClass(image, "RectTransformUtility", GetCoreClass(kCoreObject));
    // The braces list parameter types in the order of the C++ parameters; a change to one
    // signature needs the same change here.
    DefineManagedMethod<&U::ScreenPointToRay>(utility, "ScreenPointToRay", kStaticMethod,
                                              image.FindClass(kNamespace, "Ray")->GetType(),
                                              {camera, vector2});
    // The out points are the caller's own values.
    DefineManagedMethod<&U::ScreenPointToWorldPointInRectangle>(utility, "ScreenPointToWorldPointInRectangle",
                                                                kStaticMethod, boolean,
                                                                {rectTransform, vector2, camera, vector3});
    DefineManagedMethod<&U::ScreenPointToLocalPointInRectangle>(utility, "ScreenPointToLocalPointInRectangle",
                                                                kStaticMethod, boolean,
                                                                {rectTransform, vector2, camera, vector2});
    DefineManagedMethod<&U::RectangleContainsScreenPoint>(
        utility, "RectangleContainsScreenPoint", kStaticMethod, boolean, {rectTransform, vector2, camera});
    DefineManagedMethod<&U::PixelAdjustPoint>(utility, "PixelAdjustPoint", kStaticMethod, vector2,
                                              {vector2, transform, canvas});
    // Second overload under the same managed name: four parameters and no return value, against
    // three parameters and a returned point above.
    DefineManagedMethod<&U::PixelAdjustPointInto>(utility, "PixelAdjustPoint", kStaticMethod,
                                                  GetCoreType(kCoreVoid),
                                                  {vector2, transform, canvas, vector2});
    DefineManagedMethod<&U::PixelAdjustRect>(utility, "PixelAdjustRect", kStaticMethod,
                                             image.FindClass(kNamespace, "Rect")->GetType(),
                                             {rectTransform, canvas});
    DefineManagedMethod<&U::FlipLayoutOnAxis>(utility, "FlipLayoutOnAxis", kStaticMethod,
                                              GetCoreType(kCoreVoid),
                                              {rectTransform, GetCoreType(kCoreInt32), boolean, boolean});
    DefineManagedMethod<&U::FlipLayoutAxes>(utility, "FlipLayoutAxes", kStaticMethod, GetCoreType(kCoreVoid),
                                            {rectTransform, boolean, boolean});
    DefineManagedMethod<&U::GetTransposed>(utility, "GetTransposed", kStaticMethod, vector2, {vector2});
}

} // namespace Orvex
