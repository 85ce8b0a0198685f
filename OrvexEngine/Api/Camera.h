// OrvexEngine/Api/Camera.h
#pragma once
// OrvexEngine.Camera for compiled game code: the cameras of the scene and the main one, their view,
// depth, render target and the rays through their screen points.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/RenderTexture.h"
#include "OrvexEngine/CameraClass.h"

namespace OrvexEngine {

// What a camera clears before drawing; Color and SolidColor are one value.
enum class CameraClearFlags : int32_t { Skybox = 1, Color = 2, SolidColor = 2, Depth = 3, Nothing = 4 };
// The specialization gives the enum the dotted name of its managed type. It stands right under the
// enum because a specialization must come before the first use that would instantiate the general
// template.
template <>
inline constexpr const char* kManagedName<CameraClearFlags> = "OrvexEngine.CameraClearFlags";
// The accessors of Camera cast between this enum and int32_t without a range check, so a number
// with no enumerator passes through unchanged in both directions.
enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2 };
template <>
inline constexpr const char* kManagedName<DepthTextureMode> = "OrvexEngine.DepthTextureMode";
// Camera takes this type in a setter only; there is no getter here to read the mode back.
enum class TransparencySortMode : int32_t { Default = 0, Perspective = 1, Orthographic = 2 };
template <>
inline constexpr const char* kManagedName<TransparencySortMode> = "OrvexEngine.TransparencySortMode";

// A handle over a camera's layout object. An instance method opens an EngineFrame, then forwards
// to the object behind Members(); the static ones call CameraLayout directly. Setters are const
// because they change the engine's object and not the handle, so a copy of the handle reaches the
// same camera. A getter and its setter share one C++ name and differ by signature.
class Camera : public Behaviour {
public:
    using Layout = Orvex::CameraLayout;
    // The same text has to appear as the first argument of the EngineFrame in each method below,
    // where it is written out as a literal.
    static constexpr const char* kClassName = "Camera";
    // The handle an invoker passes for a reference argument of this class.
    static Camera FromManagedReference(Orvex::ManagedObject* object) {
        // static_cast makes no run-time type check, so the caller must pass an object that really
        // is a camera.
        return Camera(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    // Takes the camera's own layout type, as main() and FromManagedReference have it, and casts it
    // to the component layout that the base constructor is given.
    explicit Camera(Orvex::CameraLayout* layout) : Behaviour(static_cast<Orvex::ComponentLayout*>(layout)) {}

    // Use it to size the array for GetAllCameras: when it returns 3, an array of 3 or more will do
    // and one of 2 makes that call raise.
    static int32_t allCamerasCount() {
        // The frame names the class, the managed member and its number of parameters: 0 for a
        // getter, 1 for a setter. It is a named local so that it lives until the forwarded call
        // has returned; an unnamed temporary would end at its own semicolon.
        EngineFrame<"Camera", "get_allCamerasCount", 0> frame;
        return Orvex::CameraLayout::GetAllCamerasCount();
    }
    // Fills an array of Camera; raises when it is too short for every camera.
    static int32_t GetAllCameras(Orvex::ManagedArray* cameras) {
        EngineFrame<"Camera", "GetAllCameras", 1> frame;
        // The array is filled in place and the engine's number is returned as it is.
        return Orvex::CameraLayout::GetAllCameras(cameras);
    }
    // The first enabled camera tagged "MainCamera", looked up on every call; null when none is.
    static Camera main() {
        EngineFrame<"Camera", "get_main", 0> frame;
        // A null result is wrapped as well, so the caller gets a Camera handle in either case and
        // has to test it before using it.
        return Camera(Orvex::CameraLayout::GetMain());
    }
    // Returns the plain layout struct, while rect() wraps its result in the API's Rect. It has no
    // setter here.
    Orvex::RectLayout pixelRect() const {
        EngineFrame<"Camera", "get_pixelRect", 0> frame;
        return Members().GetPixelRect();
    }
    // Null while the camera renders to the screen.
    RenderTexture targetTexture() const {
        EngineFrame<"Camera", "get_targetTexture", 0> frame;
        return RenderTexture(Members().GetTargetTexture());
    }
    // The handle goes in as its layout pointer, the reverse of the wrapping done by the getter.
    void targetTexture(RenderTexture value) const {
        EngineFrame<"Camera", "set_targetTexture", 1> frame;
        Members().SetTargetTexture(value.GetLayout());
    }
    // Culls and draws the camera now, also while it is disabled.
    void Render() const {
        EngineFrame<"Camera", "Render", 0> frame;
        Members().Render();
    }
    int32_t eventMask() const {
        EngineFrame<"Camera", "get_eventMask", 0> frame;
        // The mask is a signed number: with bit 31 set it reads as negative, so test its bits with
        // & and not with > 0.
        return Members().GetEventMask();
    }
    int32_t cullingMask() const {
        EngineFrame<"Camera", "get_cullingMask", 0> frame;
        return Members().GetCullingMask();
    }
    CameraClearFlags clearFlags() const {
        EngineFrame<"Camera", "get_clearFlags", 0> frame;
        // The value 2 equals both Color and SolidColor, so a switch over the result can name just
        // one of them; two case labels of the same value do not compile.
        return static_cast<CameraClearFlags>(Members().GetClearFlags());
    }
    float nearClipPlane() const {
        EngineFrame<"Camera", "get_nearClipPlane", 0> frame;
        return Members().GetNearClipPlane();
    }
    float farClipPlane() const {
        EngineFrame<"Camera", "get_farClipPlane", 0> frame;
        return Members().GetFarClipPlane();
    }
    float orthographicSize() const {
        EngineFrame<"Camera", "get_orthographicSize", 0> frame;
        return Members().GetOrthographicSize();
    }
    void orthographicSize(float value) const {
        EngineFrame<"Camera", "set_orthographicSize", 1> frame;
        Members().SetOrthographicSize(value);
    }
    // The value is passed on as given; nothing at this level compares it with the near plane, so a
    // caller that moves both planes has to keep their order in mind.
    void farClipPlane(float value) const {
        EngineFrame<"Camera", "set_farClipPlane", 1> frame;
        Members().SetFarClipPlane(value);
    }
    void nearClipPlane(float value) const {
        EngineFrame<"Camera", "set_nearClipPlane", 1> frame;
        Members().SetNearClipPlane(value);
    }
    // Takes the whole mask, not a change to it. To add a bit, read the mask first: a mask of 5
    // with bit 3 added is 5 | 8 = 13, while passing 8 alone drops the two bits that were set.
    void cullingMask(int32_t value) const {
        EngineFrame<"Camera", "set_cullingMask", 1> frame;
        Members().SetCullingMask(value);
    }
    void clearFlags(CameraClearFlags value) const {
        EngineFrame<"Camera", "set_clearFlags", 1> frame;
        // The layout call works with plain integers. The enum's underlying type is int32_t, so the
        // cast keeps the value exactly.
        Members().SetClearFlags(static_cast<int32_t>(value));
    }
    bool orthographic() const {
        EngineFrame<"Camera", "get_orthographic", 0> frame;
        return Members().GetOrthographic();
    }
    void orthographic(bool value) const {
        EngineFrame<"Camera", "set_orthographic", 1> frame;
        Members().SetOrthographic(value);
    }
    // The older name of orthographic, over the same calls.
    bool isOrthoGraphic() const {
        // The frame carries the name the game code called, although the value comes from the same
        // GetOrthographic as orthographic(). The two names therefore cannot disagree, and a change
        // to one body belongs in the other too.
        EngineFrame<"Camera", "get_isOrthoGraphic", 0> frame;
        return Members().GetOrthographic();
    }
    void isOrthoGraphic(bool value) const {
        EngineFrame<"Camera", "set_isOrthoGraphic", 1> frame;
        Members().SetOrthographic(value);
    }
    Orvex::ColorLayout backgroundColor() const {
        EngineFrame<"Camera", "get_backgroundColor", 0> frame;
        return Members().GetBackgroundColor();
    }
    // The colour is passed by value, so changing the caller's struct afterwards has no effect on
    // the camera until it is set again.
    void backgroundColor(Orvex::ColorLayout value) const {
        EngineFrame<"Camera", "set_backgroundColor", 1> frame;
        Members().SetBackgroundColor(value);
    }
    // Cameras render in increasing depth; a new depth reorders the camera for the next frame.
    float depth() const {
        EngineFrame<"Camera", "get_depth", 0> frame;
        return Members().GetDepth();
    }
    // With cameras at depths 0 and 1, setting the first to 2 makes it render last, starting with
    // the next frame.
    void depth(float value) const {
        EngineFrame<"Camera", "set_depth", 1> frame;
        Members().SetDepth(value);
    }
    // Vertical, in degrees.
    float fieldOfView() const {
        EngineFrame<"Camera", "get_fieldOfView", 0> frame;
        return Members().GetFieldOfView();
    }
    void fieldOfView(float value) const {
        EngineFrame<"Camera", "set_fieldOfView", 1> frame;
        Members().SetFieldOfView(value);
    }
    // The layout call's result is turned into the API's Ray here, just as the point conversions
    // below turn theirs into a Vector3, so game code does not handle layout structs for them.
    Ray ScreenPointToRay(Vector3 position) const {
        EngineFrame<"Camera", "ScreenPointToRay", 1> frame;
        return Ray(Members().ScreenPointToRay(position));
    }
    // x and y from 0 to 1 across the camera's view, z the distance in front of it.
    Vector3 WorldToViewportPoint(Vector3 position) const {
        EngineFrame<"Camera", "WorldToViewportPoint", 1> frame;
        return Vector3(Members().WorldToViewportPoint(position));
    }
    Vector3 WorldToScreenPoint(Vector3 position) const {
        EngineFrame<"Camera", "WorldToScreenPoint", 1> frame;
        return Vector3(Members().WorldToScreenPoint(position));
    }
    // The way back from WorldToViewportPoint, so z has to carry the distance that method returned:
    // (0.5, 0.5, 10) asks for the point at the centre of the view, 10 units in front. Leaving z at
    // 0 asks for a different point.
    Vector3 ViewportToWorldPoint(Vector3 position) const {
        EngineFrame<"Camera", "ViewportToWorldPoint", 1> frame;
        return Vector3(Members().ViewportToWorldPoint(position));
    }
    // z is the distance in front of the camera; (0, 0, 0) where the point cannot be unprojected.
    Vector3 ScreenToWorldPoint(Vector3 position) const {
        EngineFrame<"Camera", "ScreenToWorldPoint", 1> frame;
        return Vector3(Members().ScreenToWorldPoint(position));
    }
    Vector3 ScreenToViewportPoint(Vector3 position) const {
        EngineFrame<"Camera", "ScreenToViewportPoint", 1> frame;
        return Vector3(Members().ScreenToViewportPoint(position));
    }
    // The layers the mouse events look at.
    void eventMask(int32_t value) const {
        EngineFrame<"Camera", "set_eventMask", 1> frame;
        Members().SetEventMask(value);
    }
    void transparencySortMode(TransparencySortMode value) const {
        EngineFrame<"Camera", "set_transparencySortMode", 1> frame;
        Members().SetTransparencySortMode(static_cast<int32_t>(value));
    }
    DepthTextureMode depthTextureMode() const {
        EngineFrame<"Camera", "get_depthTextureMode", 0> frame;
        // Depth is 1 and DepthNormals is 2, so a stored 3 would come back as a value that equals
        // neither name. Code that compares the result should not assume one of the three
        // enumerators.
        return static_cast<DepthTextureMode>(Members().GetDepthTextureMode());
    }
    void depthTextureMode(DepthTextureMode value) const {
        EngineFrame<"Camera", "set_depthTextureMode", 1> frame;
        Members().SetDepthTextureMode(static_cast<int32_t>(value));
    }
    // 0..1 across the render target.
    Rect rect() const {
        EngineFrame<"Camera", "get_rect", 0> frame;
        return Rect(Members().GetRect());
    }
    // Parts are fractions, not pixels: x 0.5, y 0, width 0.5 and height 1 cover the right half of
    // the target whatever its resolution. For pixels read pixelRect().
    void rect(Rect value) const {
        EngineFrame<"Camera", "set_rect", 1> frame;
        Members().SetRect(value);
    }

private:
    // Views the handle's object as the camera layout. It returns a non-const reference from a
    // const method, which is what lets the const setters above write to the engine's object.
    Orvex::CameraLayout& Members() const { return MembersAs<Orvex::CameraLayout>(); }
};

} // namespace OrvexEngine

// Binds each managed member name to the C++ function behind it. The string must match the one in
// that function's EngineFrame, and a new method needs an entry here as well. Pick spells out the
// signature where two functions share a name: for depth, Pick<float() const> is the getter and
// Pick<void(float) const> the setter. Names with a single function are passed bare.
ORVEX_API_MEMBERS(
    Camera, Getter<"get_allCamerasCount">(&Camera::allCamerasCount), Getter<"get_main">(&Camera::main),
    Method<"GetAllCameras">(&Camera::GetAllCameras), Getter<"get_pixelRect">(&Camera::pixelRect),
    Getter<"get_targetTexture">(Pick<RenderTexture() const>(&Camera::targetTexture)),
    Setter<"set_targetTexture">(Pick<void(RenderTexture) const>(&Camera::targetTexture)), Method<"Render">(&Camera::Render),
    Getter<"get_eventMask">(Pick<int32_t() const>(&Camera::eventMask)),
    Setter<"set_eventMask">(Pick<void(int32_t) const>(&Camera::eventMask)),
    Getter<"get_cullingMask">(Pick<int32_t() const>(&Camera::cullingMask)),
    Setter<"set_cullingMask">(Pick<void(int32_t) const>(&Camera::cullingMask)),
    Getter<"get_clearFlags">(Pick<CameraClearFlags() const>(&Camera::clearFlags)),
    Setter<"set_clearFlags">(Pick<void(CameraClearFlags) const>(&Camera::clearFlags)),
    Getter<"get_nearClipPlane">(Pick<float() const>(&Camera::nearClipPlane)),
    Setter<"set_nearClipPlane">(Pick<void(float) const>(&Camera::nearClipPlane)),
    Getter<"get_orthographic">(Pick<bool() const>(&Camera::orthographic)),
    Setter<"set_orthographic">(Pick<void(bool) const>(&Camera::orthographic)),
    Getter<"get_isOrthoGraphic">(Pick<bool() const>(&Camera::isOrthoGraphic)),
    Setter<"set_isOrthoGraphic">(Pick<void(bool) const>(&Camera::isOrthoGraphic)),
    Getter<"get_backgroundColor">(Pick<Orvex::ColorLayout() const>(&Camera::backgroundColor)),
    Setter<"set_backgroundColor">(Pick<void(Orvex::ColorLayout) const>(&Camera::backgroundColor)), Getter<"get_farClipPlane">(Pick<float() const>(&Camera::farClipPlane)),
    Setter<"set_farClipPlane">(Pick<void(float) const>(&Camera::farClipPlane)),
    Getter<"get_orthographicSize">(Pick<float() const>(&Camera::orthographicSize)),
    Setter<"set_orthographicSize">(Pick<void(float) const>(&Camera::orthographicSize)),
    Getter<"get_depth">(Pick<float() const>(&Camera::depth)), Setter<"set_depth">(Pick<void(float) const>(&Camera::depth)),
    Getter<"get_fieldOfView">(Pick<float() const>(&Camera::fieldOfView)),
    Setter<"set_fieldOfView">(Pick<void(float) const>(&Camera::fieldOfView)),
    Method<"ScreenPointToRay">(&Camera::ScreenPointToRay), Method<"WorldToViewportPoint">(&Camera::WorldToViewportPoint),
    Method<"WorldToScreenPoint">(&Camera::WorldToScreenPoint), Method<"ViewportToWorldPoint">(&Camera::ViewportToWorldPoint),
    Method<"ScreenToWorldPoint">(&Camera::ScreenToWorldPoint),
    Method<"ScreenToViewportPoint">(&Camera::ScreenToViewportPoint),
    Setter<"set_transparencySortMode">(&Camera::transparencySortMode),
    Getter<"get_depthTextureMode">(Pick<DepthTextureMode() const>(&Camera::depthTextureMode)),
    Setter<"set_depthTextureMode">(Pick<void(DepthTextureMode) const>(&Camera::depthTextureMode)),
    Getter<"get_rect">(Pick<Rect() const>(&Camera::rect)), Setter<"set_rect">(Pick<void(Rect) const>(&Camera::rect)))
