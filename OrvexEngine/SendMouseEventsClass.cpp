// OrvexEngine/SendMouseEventsClass.cpp
#include "OrvexEngine/SendMouseEventsClass.h"

#include "OrvexEngine/CameraClass.h"
#include "OrvexEngine/ColliderClasses.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GUILayerClasses.h"
#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "OrvexEngine/Interop/InputCalls.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "OrvexEngine/Interop/Physics2DCalls.h"
#include "OrvexEngine/Interop/PhysicsCalls.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/Physics2DClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cmath>
#include <limits>

namespace Orvex {
namespace {

// Turns the pointer's position and button state into mouse messages. Each call of
// DoSendMouseEvents empties the current hits, lets every listed camera fill the GUI, 3D and 2D
// slots, and then has SendEvents compare each slot with the hits remembered in g_State. The slots
// are independent, so each keeps its own hover and press. DefineSendMouseEventsClass has to run
// first, because it supplies the camera class and the 2D result array used here.
constexpr int32_t kHitIndexGUI = 0;
constexpr int32_t kHitIndexPhysics3D = 1;
constexpr int32_t kHitIndexPhysics2D = 2;
constexpr int32_t kHitSlots = 3;
// The layer ray casts ignore.
constexpr int32_t kIgnoreRaycastLayerBit = 1 << 2;
constexpr int32_t kClearSkybox = 1;
constexpr int32_t kClearSolidColor = 2;

// Identity is decided by the engine's own comparison, not by comparing the two pointers here.
bool SameObject(EngineObjectLayout* left, EngineObjectLayout* right) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::CompareBaseObjectsInternal(OrvexEngine.Object,OrvexEngine.Object)");
    return binding.Get<ObjectCalls::CompareBaseObjectsInternal>()(left, right);
}

// A target together with the camera that saw it. Both take part in Compare, so the same object
// seen through another camera counts as a new hit: it gets OnMouseExit and then OnMouseEnter
// again.
struct HitInfo {
    GameObjectLayout* target = nullptr;
    CameraLayout* camera = nullptr;

    // A destroyed target or camera counts as missing.
    explicit operator bool() const {
        return !ObjectComparison::EqualsNull(target) && !ObjectComparison::EqualsNull(camera);
    }
    // Makes no check of target, so callers test the HitInfo before they start sending. The message
    // carries no value, and kDontRequireReceiver allows for objects with no method of that name.
    void SendMessage(const char* name) const {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::SendMessage(System.String,System."
                                                  "Object,OrvexEngine.SendMessageOptions)");
        binding.Get<GameObjectCalls::SendMessage>()(target, ManagedStringFromUTF8(name), nullptr,
                                                    kDontRequireReceiver);
    }
    static bool Compare(const HitInfo& left, const HitInfo& right) {
        return SameObject(left.target, right.target) && SameObject(left.camera, right.camera);
    }
};

// The class's static fields, in the program's data, which the collector scans.
struct SendMouseEventsState {
    HitInfo lastHit[kHitSlots];
    HitInfo mouseDownHit[kHitSlots];
    HitInfo currentHit[kHitSlots];
    ManagedArray* mouseRayHits2D = nullptr;
    ManagedArray* cameras = nullptr;
    ManagedClass* cameraClass = nullptr;
};

SendMouseEventsState g_State;

Vector3Layout MousePosition() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_mousePosition()");
    return binding.Get<InputCalls::get_mousePosition>()();
}

bool GetMouseButtonDown() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButtonDown(System.Int32)");
    return binding.Get<InputCalls::GetMouseButtonDown>()(0);
}

bool GetMouseButton() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButton(System.Int32)");
    return binding.Get<InputCalls::GetMouseButton>()(0);
}

bool Raycast(const RayLayout& ray, RaycastHitLayout& hit, float distance, int32_t layerMask) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
        "OrvexEngine.RaycastHit&,System.Single,System.Int32)");
    return binding.Get<PhysicsCalls::INTERNAL_CALL_Internal_Raycast>()(&ray.m_Origin, &ray.m_Direction, &hit,
                                                                       distance, layerMask);
}

GameObjectLayout* GameObjectOf(EngineObjectLayout* component) {
    return static_cast<ComponentLayout*>(component)->GetGameObject();
}

// A collider's hit belongs to its body's game object when it has a body.
HitInfo HitOf(EngineObjectLayout* body, EngineObjectLayout* collider, CameraLayout& camera) {
    return HitInfo{GameObjectOf(body != nullptr ? body : collider), &camera};
}

// The lower edges count as inside and the upper ones do not: with x 0 and width 100, 0 is in and
// 100 is out, so two viewports side by side do not both claim the shared edge.
bool Contains(const RectLayout& rect, const Vector3Layout& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// Fills g_State.cameras with every camera; answers how many.
int32_t CollectCameras() {
    const int32_t count = CameraLayout::GetAllCamerasCount();
    // The array is replaced whenever its length differs from the count, larger or smaller;
    // otherwise it is reused and overwritten, which spares an allocation per frame.
    if (g_State.cameras == nullptr || ManagedArrayGetLength(g_State.cameras) != count)
        g_State.cameras = ManagedHeap::NewArray(g_State.cameraClass, count);
    return CameraLayout::GetAllCameras(g_State.cameras);
}

void HitTestGUI(CameraLayout& camera, const Vector3Layout& position) {
    auto* layer = camera.GetComponent<GUILayerLayout>();
    // Without a GUI layer the slot keeps an earlier camera's hit; with a layer but no element
    // under the pointer, the slot is emptied below.
    if (layer == nullptr)
        return;
    EngineObjectLayout* element = layer->HitTest(position);
    g_State.currentHit[kHitIndexGUI] =
        element != nullptr ? HitInfo{GameObjectOf(element), &camera} : HitInfo{};
}

// A camera that clears to the sky or a colour hides what earlier cameras found behind it.
bool HidesEarlierCameras(CameraLayout& camera) {
    const int32_t flags = camera.GetClearFlags();
    return flags == kClearSkybox || flags == kClearSolidColor;
}

void HitTestPhysics(CameraLayout& camera, const Vector3Layout& position) {
    const RayLayout ray = camera.ScreenPointToRay(position);
    const float dz = ray.m_Direction.z;
    // The clip depth divided by the direction's z gives the ray length: near 0.3, far 1000 and z
    // 0.5 give 999.7 / 0.5 = 1999.4. The absolute value covers a ray pointing towards negative z.
    // A z of about zero cannot be divided by, so the length is infinite instead.
    const float distance = Mathf::Approximately(0.0f, dz)
                               ? std::numeric_limits<float>::infinity()
                               : std::fabs((camera.GetFarClipPlane() - camera.GetNearClipPlane()) / dz);
    // A layer counts only if it is in both the culling and the event mask: culling mask 15 and
    // event mask 6 leave 6, and removing the ignored bit, 4, leaves 2.
    const int32_t mask = camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerBit;

    RaycastHitLayout hit{};
    // A hit overwrites what earlier cameras found, so the last camera in the array with a hit
    // wins. A miss keeps the earlier hit unless this camera clears its background.
    if (Raycast(ray, hit, distance + 1.0f, mask)) {
        g_State.currentHit[kHitIndexPhysics3D] =
            HitOf(ColliderAttachedRigidbody(hit.m_Collider), hit.m_Collider, camera);
    } else if (HidesEarlierCameras(camera)) {
        g_State.currentHit[kHitIndexPhysics3D] = HitInfo{};
    }

    if (Physics2DQueries::GetRayIntersectionNonAlloc(ray, g_State.mouseRayHits2D, distance, mask) == 1) {
        auto* hit2D = static_cast<RaycastHit2DLayout*>(
            ManagedArrayElementAddress(g_State.mouseRayHits2D, 0, sizeof(RaycastHit2DLayout)));
        g_State.currentHit[kHitIndexPhysics2D] =
            HitOf(RaycastHit2DRigidbody(*hit2D), hit2D->m_Collider, camera);
    } else if (HidesEarlierCameras(camera)) {
        g_State.currentHit[kHitIndexPhysics2D] = HitInfo{};
    }
}

void HitTestCamera(CameraLayout* camera, const Vector3Layout& position, int32_t skipRTCameras) {
    if (ObjectComparison::EqualsNull(camera))
        return;
    if (skipRTCameras != 0 && !ObjectComparison::EqualsNull(camera->GetTargetTexture()))
        return;
    if (!Contains(camera->GetPixelRect(), position))
        return;
    HitTestGUI(*camera, position);
    // A zero event mask would make the layer mask zero, so no ray is cast; the physics slots then
    // keep earlier cameras' hits even if this camera clears its background.
    if (camera->GetEventMask() != 0)
        HitTestPhysics(*camera, position);
}

void SendEvents(int32_t slot, const HitInfo& hit) {
    HitInfo& downHit = g_State.mouseDownHit[slot];
    if (GetMouseButtonDown()) {
        if (hit) {
            downHit = hit;
            downHit.SendMessage("OnMouseDown");
        }
    } else if (!GetMouseButton()) {
        // A press on A released over B sends A only OnMouseUp; released over A, it sends
        // OnMouseUpAsButton first. Emptying downHit makes the later frames with the button up send
        // nothing.
        if (downHit) {
            if (HitInfo::Compare(hit, downHit))
                downHit.SendMessage("OnMouseUpAsButton");
            downHit.SendMessage("OnMouseUp");
            downHit = HitInfo{};
        }
    } else if (downHit) {
        // The drag goes to the object that was pressed, even when the pointer has moved off it.
        downHit.SendMessage("OnMouseDrag");
    }

    HitInfo& lastHit = g_State.lastHit[slot];
    if (HitInfo::Compare(hit, lastHit)) {
        if (hit)
            hit.SendMessage("OnMouseOver");
    } else {
        // Moving from A to B sends OnMouseExit to A, then OnMouseEnter and OnMouseOver to B in the
        // same frame. If both hits are empty, nothing is sent whichever way Compare answers.
        if (lastHit)
            lastHit.SendMessage("OnMouseExit");
        if (hit) {
            hit.SendMessage("OnMouseEnter");
            hit.SendMessage("OnMouseOver");
        }
    }
    // Stored last, as the comparisons above need the previous frame's hit.
    lastHit = hit;
}

} // namespace

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras) {
    const Vector3Layout position = MousePosition();
    const int32_t count = CollectCameras();
    // Emptied before the cameras run, because a camera that finds nothing may leave its slots
    // untouched and last frame's hit would stay.
    for (HitInfo& hit : g_State.currentHit)
        hit = HitInfo{};
    if (mouseUsed == 0) {
        auto** cameras =
            static_cast<CameraLayout**>(ManagedArrayElementAddress(g_State.cameras, 0, sizeof(void*)));
        for (int32_t index = 0; index < count; ++index)
            HitTestCamera(cameras[index], position, skipRTCameras);
    }
    // Messages go out only after the cameras are tested, so a slot sends for its final hit and not
    // for one that a later camera replaced.
    for (int32_t slot = 0; slot < kHitSlots; ++slot)
        SendEvents(slot, g_State.currentHit[slot]);
}

void DefineSendMouseEventsClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    g_State.cameraClass = image.FindClass(kNamespace, "Camera");
    g_State.mouseRayHits2D = ManagedHeap::NewArray(image.FindClass(kNamespace, "RaycastHit2D"), 1);
    ManagedClass* events = DefineClass(image, "SendMouseEvents", GetCoreClass(kCoreObject),
                                       kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&SendMouseEvents::DoSendMouseEvents>(*events, "DoSendMouseEvents", kStaticMethod,
                                                             GetCoreType(kCoreVoid), {integer, integer});
}

} // namespace Orvex
