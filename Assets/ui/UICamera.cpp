// Assets/ui/UICamera.cpp
#include "Assets/ui/UICamera.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIMessages.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace Game {

using Orvex::Vector2Layout;
using OrvexEngine::GameObject;
using OrvexEngine::TouchPhase;

namespace {

constexpr int32_t kMouseFinger = -1;
// A finger that moved this many pixels from where it went down is dragging, not clicking.
constexpr float kClickDragPixels = 40.0f;
// Colliders of widgets in one plane are hit at the same distance, up to rounding.
constexpr float kSameDistance = 1e-3f;

// The depth a collider's object draws at: its widget's, or for a bare object (a button whose
// sprites are its children) the lowest of the widgets shown below it, so that a control lying on a
// larger one, such as a row's car icon, is hit before the row it lies in.
int32_t WidgetDepthOf(const GameObject& object) {
    if (const UIWidget* widget = object.GetComponent<UIWidget>())
        return widget->depth;
    auto* below = static_cast<ArrayOf<UIWidget*>*>(object.GetComponentsInChildren<UIWidget>(false));
    std::optional<int32_t> lowest;
    for (const UIWidget* widget : *below)
        lowest = std::min(lowest.value_or(widget->depth), widget->depth);
    return lowest.value_or(0);
}

// Where a collider's widget draws: panels draw in their depth's order, and a panel's widgets in
// theirs, so a widget of a deeper panel is on top whatever its own depth.
std::pair<int32_t, int32_t> DrawOrderOf(const GameObject& object) {
    const UIPanel* panel = UIPanel::Of(object.transform());
    return {panel != nullptr ? panel->depth : 0, WidgetDepthOf(object)};
}

void SendTo(GameObject object, const char* message, Orvex::ManagedObject* argument) {
    if (object)
        object.SendMessage(message, argument, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

Orvex::ManagedObject* BoxedArgument(bool value) {
    return Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreBoolean), &value);
}

Orvex::ManagedObject* BoxedArgument(Vector2Layout value) {
    return Orvex::ManagedHeap::Box(Orvex::ManagedValueClass<Vector2Layout>::s_Class, &value);
}

} // namespace

struct UICameraState {
    struct Press {
        ManagedRef<GameObject> object;
        float travelled = 0;
    };
    std::map<int32_t, Press> presses;
    Vector2Layout lastMouse{};
};

GameObject UICamera::Raycast(Vector2Layout screenPoint) {
    const OrvexEngine::Camera camera =
        OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<OrvexEngine::Camera>();
    if (!camera)
        return {};
    const OrvexEngine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const float reach = camera.farClipPlane() - camera.nearClipPlane();
    auto* hits = static_cast<ArrayOf<Orvex::RaycastHitLayout>*>(
        OrvexEngine::Physics::RaycastAll(ray, reach, eventReceiverMask & camera.cullingMask()));
    // The nearest collider; among colliders as near, the one drawn on top. A press beside a shown
    // pop-up goes to nothing rather than to the screen behind it.
    const UIModal::Front popups = UIModal::FrontPopups();
    const Orvex::RaycastHitLayout* front = nullptr;
    std::pair<int32_t, int32_t> frontDepth{};
    for (const Orvex::RaycastHitLayout& hit : *hits) {
        const GameObject object = OrvexEngine::Collider(hit.m_Collider).gameObject();
        if (!UIModal::Reaches(object, popups))
            continue;
        const std::pair<int32_t, int32_t> depth = DrawOrderOf(object);
        if (front == nullptr || hit.m_Distance < front->m_Distance - kSameDistance ||
            (hit.m_Distance < front->m_Distance + kSameDistance && depth > frontDepth)) {
            front = &hit;
            frontDepth = depth;
        }
    }
    return front != nullptr ? OrvexEngine::Collider(front->m_Collider).gameObject() : GameObject();
}

void UICamera::ProcessTouch(int32_t fingerId, Vector2Layout position, Vector2Layout delta, TouchPhase phase) {
    std::map<int32_t, UICameraState::Press>& presses = m_State.Get().presses;
    if (!UIInputGate::IsOpen()) {
        presses.erase(fingerId);
        return;
    }
    UICamera* previous = current;
    current = this;
    currentTouchPosition = position;
    switch (phase) {
    case TouchPhase::Began: {
        const GameObject object = Raycast(position);
        presses[fingerId] = UICameraState::Press{ManagedRef<GameObject>(object), 0};
        SendTo(object, UIMessages::OnPress.name, BoxedArgument(true));
        break;
    }
    case TouchPhase::Moved: {
        auto found = presses.find(fingerId);
        if (found == presses.end() || (delta.x == 0 && delta.y == 0))
            break;
        found->second.travelled += std::hypot(delta.x, delta.y);
        SendTo(found->second.object.Get(), UIMessages::OnDrag.name, BoxedArgument(delta));
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        auto found = presses.find(fingerId);
        if (found == presses.end())
            break;
        const GameObject pressed = found->second.object.Get();
        const bool click = phase == TouchPhase::Ended && found->second.travelled < kClickDragPixels;
        presses.erase(found);
        SendTo(pressed, UIMessages::OnPress.name, BoxedArgument(false));
        if (click && pressed && Raycast(position) == pressed)
            SendTo(pressed, UIMessages::OnClick.name, nullptr);
        break;
    }
    case TouchPhase::Stationary:
        break;
    }
    current = previous;
}

bool UICamera::ScreenPointIn(OrvexEngine::Transform space, Vector2Layout screenPoint,
                             Orvex::Vector3Layout& local) {
    if (current == nullptr || !space)
        return false;
    const OrvexEngine::Camera camera =
        OrvexEngine::ScriptBehaviour(current).gameObject().GetComponent<OrvexEngine::Camera>();
    if (!camera)
        return false;
    const OrvexEngine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const Orvex::Vector3Layout origin = ray.origin();
    const Orvex::Vector3Layout direction = ray.direction();
    if (direction.z == 0)
        return false;
    const float along = (space.position().z - origin.z) / direction.z;
    local = space.InverseTransformPoint(
        {origin.x + direction.x * along, origin.y + direction.y * along, origin.z + direction.z * along});
    return true;
}

void UICamera::Update() {
    const int32_t touches = OrvexEngine::Input::touchCount();
    for (int32_t index = 0; index < touches; ++index) {
        const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(index);
        ProcessTouch(touch.fingerId(), touch.position(), touch.deltaPosition(), touch.phase());
    }
    if (touches > 0)
        return;
    // The mouse stands in for one finger.
    const Orvex::Vector3Layout mouse = OrvexEngine::Input::mousePosition();
    const Vector2Layout position{mouse.x, mouse.y};
    UICameraState& state = m_State.Get();
    const Vector2Layout delta{position.x - state.lastMouse.x, position.y - state.lastMouse.y};
    state.lastMouse = position;
    if (OrvexEngine::Input::GetMouseButtonDown(0))
        ProcessTouch(kMouseFinger, position, {0, 0}, TouchPhase::Began);
    else if (OrvexEngine::Input::GetMouseButton(0))
        ProcessTouch(kMouseFinger, position, delta, TouchPhase::Moved);
    if (OrvexEngine::Input::GetMouseButtonUp(0))
        ProcessTouch(kMouseFinger, position, delta, TouchPhase::Ended);
}

} // namespace Game
