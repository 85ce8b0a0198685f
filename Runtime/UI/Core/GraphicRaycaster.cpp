// Runtime/UI/Core/GraphicRaycaster.cpp
#include "Runtime/UI/Core/GraphicRaycaster.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Physics2D.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace OrvexEngine::UI {
namespace {

using EventSystems::RaycastResult;
using EventSystems::RaycastResults;


// Scratch lists every cast clears: casts never run concurrently or re-entrantly, and nothing is
// held between them.
std::vector<std::pair<int32_t, Graphic*>>& SortedGraphics() {
    // A function-local static is built on the first call, and clearing a vector keeps its
    // capacity, so later casts of a similar size need no new allocation.
    static std::vector<std::pair<int32_t, Graphic*>> s_SortedGraphics;
    return s_SortedGraphics;
}

std::vector<Graphic*>& RaycastScratch() {
    static std::vector<Graphic*> s_RaycastResults;
    return s_RaycastResults;
}

// Both ends count as inside, and NaN fails the comparisons, so it answers false.
bool InUnitRange(float value) {
    return value >= 0.0F && value <= 1.0F;
}

// The pointer in the viewport of the camera, or of the screen without one; a zero screen and a
// point that is not finite count as outside.
bool InsideView(Camera camera, Orvex::Vector2Layout position) {
    float x = 0.0F;
    float y = 0.0F;
    if (camera) {
        const Vector3 viewport = camera.ScreenToViewportPoint(Vector3(position.x, position.y, 0.0F));
        x = viewport.x;
        y = viewport.y;
    } else {
        const int32_t width = Screen::width();
        const int32_t height = Screen::height();
        // Tested before the divisions below. On a 1920 by 1080 screen the pointer (960, 540)
        // becomes (0.5, 0.5), while x = 1921 gives just over 1 and is outside.
        if (width <= 0 || height <= 0)
            return false;
        x = position.x / static_cast<float>(width);
        y = position.y / static_cast<float>(height);
    }
    return InUnitRange(x) && InUnitRange(y);
}

// The forward axis turned into world space; its length stays 1 for a unit rotation, so a dot
// product of two such vectors is the cosine of the angle between them.
Vector3 Facing(Transform transform) {
    return transform.rotation() * Vector3::forward();
}

} // namespace

// With None, BlockingDistance returns its maximum at once, so physics blocks nothing by default. A
// mask of -1 has every bit set and filters out no layer. The canvas is not looked up here but on
// first use.
void GraphicRaycaster::Construct() {
    m_IgnoreReversedGraphics = true;
    m_BlockingObjects = static_cast<int32_t>(BlockingObjects::None);
    m_BlockingMask = kNoEventMaskSet;
}

// Cached after the first lookup and looked up again whenever the cached handle tests false, so a
// destroyed canvas is not kept. An object without a canvas gives an empty handle, which callers
// must test.
Canvas GraphicRaycaster::canvas() {
    if (!m_Canvas)
        m_Canvas = ScriptBehaviour(this).GetComponent<Canvas>();
    return m_Canvas;
}

Camera GraphicRaycaster::eventCamera() {
    const Canvas owner = canvas();
    if (!owner || owner.renderMode() == RenderMode::ScreenSpaceOverlay)
        return Camera();
    const Camera world = owner.worldCamera();
    if (owner.renderMode() == RenderMode::ScreenSpaceCamera && !world)
        return Camera();
    // Reached by a camera canvas that has its camera and by the remaining render modes; only the
    // latter can fall back to the main camera here.
    return world ? world : Camera::main();
}

// Only an overlay canvas reports its own order. The others, and a missing canvas, report the
// smallest int32_t, so they never compare above an overlay canvas.
int32_t GraphicRaycaster::sortOrderPriority() {
    const Canvas owner = canvas();
    return owner && owner.renderMode() == RenderMode::ScreenSpaceOverlay ? owner.sortingOrder() : INT32_MIN;
}

// The same rule as sortOrderPriority, applied to the canvas's render order.
int32_t GraphicRaycaster::renderOrderPriority() {
    const Canvas owner = canvas();
    return owner && owner.renderMode() == RenderMode::ScreenSpaceOverlay ? owner.renderOrder() : INT32_MIN;
}

// A 2D hit replaces a 3D one, nearer or not. Without a camera there are no clip planes to bound
// the cast, so nothing blocks.
float GraphicRaycaster::BlockingDistance(Camera camera, Ray ray) {
    // The caller keeps hits strictly nearer than this, so the largest finite float lets through
    // every smaller distance but still rejects infinity.
    float distance = std::numeric_limits<float>::max();
    const auto blocking = blockingObjects();
    if (!camera || blocking == BlockingObjects::None || canvas().renderMode() == RenderMode::ScreenSpaceOverlay)
        return distance;
    // The cast is as long as the gap between the clip planes: near 1 and far 101 give 100.
    const float length = camera.farClipPlane() - camera.nearClipPlane();
    if (blocking == BlockingObjects::ThreeD || blocking == BlockingObjects::All) {
        RaycastHit hit;
        if (Physics::Raycast(ray, hit, length, m_BlockingMask))
            distance = hit.distance();
    }
    if (blocking == BlockingObjects::TwoD || blocking == BlockingObjects::All) {
        const Vector3 origin = ray.origin();
        const Vector3 direction = ray.direction();
        const RaycastHit2D hit =
            Physics2D::Raycast(Vector2(origin.x, origin.y), Vector2(direction.x, direction.y), length, m_BlockingMask);
        // The fraction is a share of the cast length, so 0.25 of a length of 100 gives 25. A miss
        // has no collider and leaves any 3D distance in place.
        if (hit.collider())
            distance = hit.fraction() * length;
    }
    return distance;
}

// Works from cheap to costly: a pointer outside the view ends the cast before any physics query or
// graphic is touched. The private overload then collects the candidates in depth order, and the
// loop drops those that face away, lie behind the ray or are blocked. Survivors are appended in
// that same order.
void GraphicRaycaster::Raycast(EventSystems::PointerEventData* eventData,
                               EventSystems::RaycastResultList* resultAppendList) {
    const Canvas owner = canvas();
    if (!owner || eventData == nullptr || resultAppendList == nullptr)
        return;
    // Called virtually, so a derived class that overrides the camera also changes what this cast
    // uses.
    const Camera camera = Game::CallVirtual<&BaseRaycaster::eventCamera>(static_cast<BaseRaycaster*>(this));
    const Orvex::Vector2Layout position = eventData->position;
    if (!InsideView(camera, position))
        return;
    // The empty ray is never read: without a camera BlockingDistance returns early and the
    // distance below stays 0.
    const Ray ray = camera ? camera.ScreenPointToRay(Vector3(position.x, position.y, 0.0F)) : Ray();
    const float hitDistance = BlockingDistance(camera, ray);
    const bool overlay = owner.renderMode() == RenderMode::ScreenSpaceOverlay;

    std::vector<Graphic*>& graphics = RaycastScratch();
    graphics.clear();
    // The overload appends to the list, hence the clear before it.
    Raycast(owner, camera, position, graphics);
    for (Graphic* graphic : graphics) {
        const Transform transform = graphic->transform();
        const Vector3 facing = Facing(transform);
        if (m_IgnoreReversedGraphics) {
            const Vector3 viewer = camera ? Facing(camera.transform()) : Vector3::forward();
            // A graphic facing the same way as the viewer gives 1 and stays; one turned by 180
            // degrees gives -1 and is dropped. Edge-on gives 0 and is dropped too, and the negated
            // form also drops NaN.
            if (!(Vector3::Dot(viewer, facing) > 0.0F))
                continue;
        }
        float distance = 0.0F;
        if (camera && !overlay) {
            // Where the ray meets the graphic's plane. For a graphic at z = 10 facing along z and
            // a ray from the origin, a direction with z = 1 gives 10 / 1 = 10, and a slanted one
            // with z = 0.8 gives 12.5.
            distance = Vector3::Dot(facing, transform.position() - ray.origin()) / Vector3::Dot(facing, ray.direction());
            // Negative means the plane is behind the ray's origin. NaN comes from 0 / 0, when the
            // ray runs within the plane itself.
            if (std::isnan(distance) || distance < 0.0F)
                continue;
        }
        // A graphic exactly as far away as the blocker is dropped. A ray parallel to the plane can
        // give positive infinity, which fails here even when nothing blocks.
        if (!(distance < hitDistance))
            continue;
        RaycastResult result{};
        result.m_GameObject = ScriptBehaviour(graphic).gameObject();
        result.module = this;
        result.distance = distance;
        // The count before the append, so numbering continues across raycasters that share the
        // list: with three entries present, the first hit here gets 3.
        result.index = static_cast<float>(resultAppendList->GetCount());
        result.depth = graphic->depth();
        result.sortingLayer = owner.cachedSortingLayerValue();
        result.sortingOrder = owner.sortingOrder();
        RaycastResults::Add(resultAppendList, result);
    }
    // Leaves no graphic pointers behind in the static list once the cast is over.
    graphics.clear();
}

void GraphicRaycaster::Raycast(Canvas canvas, Camera eventCamera, Orvex::Vector2Layout pointerPosition,
                               std::vector<Graphic*>& results) {
    auto& sorted = SortedGraphics();
    sorted.clear();
    // The registry returns its own copy of the list, so a hit test that registers or unregisters
    // graphics does not disturb this loop.
    for (Graphic* graphic : GraphicRegistry::GetGraphicsForCanvas(canvas)) {
        const int32_t depth = graphic->depth();
        // A depth of -1 leaves the graphic out before the rectangle test and the virtual hit test
        // are spent on it.
        if (depth == -1)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), pointerPosition,
                                                                eventCamera))
            continue;
        if (Game::CallVirtual<&Graphic::Raycast>(graphic, pointerPosition, eventCamera))
            sorted.emplace_back(depth, graphic);
    }
    // Stable, so graphics of equal depth keep their registry order: A, B and C with depths 2, 5
    // and 5 come out as B, C, A.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, graphic] : sorted)
        results.push_back(graphic);
    sorted.clear();
}

void DefineGraphicRaycaster(Orvex::ManagedImage& image) {
    using T = GraphicRaycaster;
    using B = EventSystems::BaseRaycaster;
    // The casts pick one overload by its signature, since the name alone is ambiguous: the
    // property pair shares a name, and so do the public and the private Raycast.
    Game::DefineClass<T, B>(image, kUINamespace, "GraphicRaycaster")
        .Attribute(RequireComponent::Of<Canvas>())
        .SerializedField<&T::m_IgnoreReversedGraphics>("m_IgnoreReversedGraphics")
        .FormerlySerializedAs("ignoreReversedGraphics")
        .SerializedField<&T::m_BlockingObjects>("m_BlockingObjects")
        .FormerlySerializedAs("blockingObjects")
        .SerializedField<&T::m_BlockingMask>("m_BlockingMask")
        .Field<&T::m_Canvas>("m_Canvas")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::ignoreReversedGraphics)>("get_ignoreReversedGraphics")
        .Method<static_cast<void (T::*)(bool)>(&T::ignoreReversedGraphics)>("set_ignoreReversedGraphics")
        .Override<static_cast<void (T::*)(EventSystems::PointerEventData*, EventSystems::RaycastResultList*)>(
            &T::Raycast)>("Raycast")
        .Override<&T::eventCamera>("get_eventCamera")
        .Override<&T::sortOrderPriority>("get_sortOrderPriority")
        .Override<&T::renderOrderPriority>("get_renderOrderPriority");
}

} // namespace OrvexEngine::UI
