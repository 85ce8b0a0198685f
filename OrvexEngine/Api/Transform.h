// OrvexEngine/Api/Transform.h
#pragma once
// OrvexEngine.Transform for compiled game code: pose, turning, parenting and children.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/IndexedEnumerator.h"
#include "OrvexEngine/Api/Matrix4x4.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/TransformMembers.h"

namespace OrvexEngine {

// OrvexEngine.Space.
enum class Space : int32_t { World = Orvex::TransformMembers::kWorld, Self = Orvex::TransformMembers::kSelf };

// Gives compiled game code a thin handle on an engine transform, keeping no pose of its own. Each
// property or method opens an EngineFrame naming the managed class, the member and its parameter
// count, then forwards to Orvex::TransformMembers through Members(). Objects that come back are
// wrapped in new handles, and handles passed in are unwrapped with GetLayout(), so copying a
// Transform copies a reference and not the engine object. The table at the end binds the managed
// member names to these functions, so a new or changed signature has to be matched there.
class Transform : public Component {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Transform";
    // The handle an invoker passes for a reference argument of this class.
    static Transform FromManagedReference(Orvex::ManagedObject* object) {
        // The cast is not checked at run time, so the caller must pass a transform or null; null
        // stays null through the cast.
        return Transform(static_cast<Layout*>(object));
    }

    using Component::Component;
    // Accepts the wider layout type in which parents, children and search results arrive, and
    // narrows it to the component layout the base class expects. It is explicit, so a raw engine
    // object does not turn into a Transform unnoticed in a call.
    explicit Transform(Orvex::EngineObjectLayout* layout)
        : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}

    // Getter and setter share one name and differ by parameter: position() reads and position(v)
    // writes. The other writable properties follow the same pattern.
    Vector3 position() const {
        // The frame must be a named local: it then lives until the return value has been computed,
        // while an unnamed temporary would be gone before the engine call below.
        EngineFrame<"Transform", "get_position", 0> frame;
        return Members().GetPosition();
    }
    // Const, as are the other setters, because only the engine object changes and the handle keeps
    // pointing at it.
    void position(Vector3 value) const {
        EngineFrame<"Transform", "set_position", 1> frame;
        Members().SetPosition(value);
    }
    Vector3 localPosition() const {
        EngineFrame<"Transform", "get_localPosition", 0> frame;
        return Members().GetLocalPosition();
    }
    void localPosition(Vector3 value) const {
        EngineFrame<"Transform", "set_localPosition", 1> frame;
        Members().SetLocalPosition(value);
    }
    Quaternion rotation() const {
        EngineFrame<"Transform", "get_rotation", 0> frame;
        return Members().GetRotation();
    }
    void rotation(Quaternion value) const {
        EngineFrame<"Transform", "set_rotation", 1> frame;
        Members().SetRotation(value);
    }
    Quaternion localRotation() const {
        EngineFrame<"Transform", "get_localRotation", 0> frame;
        return Members().GetLocalRotation();
    }
    void localRotation(Quaternion value) const {
        EngineFrame<"Transform", "set_localRotation", 1> frame;
        Members().SetLocalRotation(value);
    }
    // Has no setter in this class, unlike localEulerAngles; a world rotation is written through
    // rotation(Quaternion).
    Vector3 eulerAngles() const {
        EngineFrame<"Transform", "get_eulerAngles", 0> frame;
        return Members().GetEulerAngles();
    }
    Vector3 localScale() const {
        EngineFrame<"Transform", "get_localScale", 0> frame;
        return Members().GetLocalScale();
    }
    void localScale(Vector3 value) const {
        EngineFrame<"Transform", "set_localScale", 1> frame;
        Members().SetLocalScale(value);
    }

    // Euler angles in degrees, about the transform's own axes unless the space says the world's.
    void Rotate(Vector3 eulerAngles) const {
        EngineFrame<"Transform", "Rotate", 1> frame;
        Members().RotateSelf(eulerAngles);
    }
    // Does not collide with the axis and angle overload: Space is a scoped enum and never converts
    // to float, so Rotate(v, Space::World) lands here and Rotate(v, 90.0f) goes to the other.
    void Rotate(Vector3 eulerAngles, Space relativeTo) const {
        EngineFrame<"Transform", "Rotate", 2> frame;
        // The enumerators of Space are defined from TransformMembers::kWorld and kSelf, so a plain
        // cast gives the number the body expects and no mapping is needed.
        Members().Rotate(eulerAngles, static_cast<int32_t>(relativeTo));
    }

    int32_t childCount() const {
        EngineFrame<"Transform", "get_childCount", 0> frame;
        return Members().GetChildCount();
    }
    // The children, live: one added or removed during the loop changes what it sees.
    IEnumerator GetEnumerator() const {
        EngineFrame<"Transform", "GetEnumerator", 0> frame;
        // The enumeration body belongs to a different members type, TransformEnumeration, so the
        // same object is viewed through that type before the call. The result is the enumerator
        // that TransformEnumerator describes further down.
        return IEnumerator(static_cast<Orvex::TransformEnumeration&>(Members()).GetEnumerator());
    }
    // The index goes to the engine body as given; no range check happens at this level.
    Transform GetChild(int32_t index) const {
        EngineFrame<"Transform", "GetChild", 1> frame;
        return Transform(Members().GetChild(index));
    }
    Transform Find(String name) const {
        EngineFrame<"Transform", "Find", 1> frame;
        return Transform(Members().Find(name));
    }

    Vector3 localEulerAngles() const {
        EngineFrame<"Transform", "get_localEulerAngles", 0> frame;
        return Members().GetLocalEulerAngles();
    }
    void localEulerAngles(Vector3 value) const {
        EngineFrame<"Transform", "set_localEulerAngles", 1> frame;
        Members().SetLocalEulerAngles(value);
    }
    Vector3 right() const {
        EngineFrame<"Transform", "get_right", 0> frame;
        return Members().GetRight();
    }
    Vector3 up() const {
        EngineFrame<"Transform", "get_up", 0> frame;
        return Members().GetUp();
    }
    Vector3 forward() const {
        EngineFrame<"Transform", "get_forward", 0> frame;
        return Members().GetForward();
    }
    // Read only here; the scale that can be written is localScale.
    Vector3 lossyScale() const {
        EngineFrame<"Transform", "get_lossyScale", 0> frame;
        return Members().GetLossyScale();
    }
    Matrix4x4 worldToLocalMatrix() const {
        EngineFrame<"Transform", "get_worldToLocalMatrix", 0> frame;
        return Members().GetWorldToLocalMatrix();
    }
    Matrix4x4 localToWorldMatrix() const {
        EngineFrame<"Transform", "get_localToWorldMatrix", 0> frame;
        return Members().GetLocalToWorldMatrix();
    }
    bool hasChanged() const {
        EngineFrame<"Transform", "get_hasChanged", 0> frame;
        return Members().GetHasChanged();
    }
    void hasChanged(bool value) const {
        EngineFrame<"Transform", "set_hasChanged", 1> frame;
        Members().SetHasChanged(value);
    }
    // Moves on whenever hasChanged is set here, above or below: a watcher of a subtree's flags
    // compares it with the count it last saw.
    int32_t hierarchyChangeCount() const {
        EngineFrame<"Transform", "get_hierarchyChangeCount", 0> frame;
        return Members().GetHierarchyChangeCount();
    }

    Transform parent() const {
        EngineFrame<"Transform", "get_parent", 0> frame;
        return Transform(Members().GetParent());
    }
    // Runs SetParentProperty, a separate body from the one behind SetParent, and offers no choice
    // about keeping the world position. A handle that holds null passes null on as the new parent.
    void parent(Transform value) const {
        EngineFrame<"Transform", "set_parent", 1> frame;
        Members().SetParentProperty(value.GetLayout());
    }
    void SetParent(Transform parent, bool worldPositionStays = true) const {
        // The count is 2 even when the caller leaves out the flag, because C++ fills in the
        // default at the call: SetParent(p) arrives here as SetParent(p, true).
        EngineFrame<"Transform", "SetParent", 2> frame;
        Members().SetParent(parent.GetLayout(), worldPositionStays);
    }

    // Without a space the move is relative to the transform itself, so Translate(v) forwards
    // kSelf.
    void Translate(Vector3 translation, Space relativeTo = Space::Self) const {
        EngineFrame<"Transform", "Translate", 2> frame;
        Members().Translate(translation, static_cast<int32_t>(relativeTo));
    }
    // The space has no default here, unlike in Translate and the axis overload, so a caller with
    // three separate angles must name it.
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) const {
        EngineFrame<"Transform", "Rotate", 4> frame;
        Members().RotateAngles(xAngle, yAngle, zAngle, static_cast<int32_t>(relativeTo));
    }
    // About the axis, in degrees.
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self) const {
        EngineFrame<"Transform", "Rotate", 3> frame;
        Members().RotateAboutAxis(axis, angle, static_cast<int32_t>(relativeTo));
    }
    void LookAt(Transform target) const {
        EngineFrame<"Transform", "LookAt", 1> frame;
        Members().LookAtTarget(target.GetLayout());
    }
    void LookAt(Transform target, Vector3 worldUp) const {
        EngineFrame<"Transform", "LookAt", 2> frame;
        Members().LookAtTargetWithUp(target.GetLayout(), worldUp);
    }
    // Shares its frame name and count of 2 with the overload that takes a target and an up vector;
    // only the parameter types tell the two apart, which is why the table picks each by its full
    // signature.
    void LookAt(Vector3 worldPosition, Vector3 worldUp) const {
        EngineFrame<"Transform", "LookAt", 2> frame;
        Members().LookAt(worldPosition, worldUp);
    }
    Vector3 TransformDirection(Vector3 direction) const {
        EngineFrame<"Transform", "TransformDirection", 1> frame;
        return Members().TransformDirection(direction);
    }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        EngineFrame<"Transform", "InverseTransformDirection", 1> frame;
        return Members().InverseTransformDirection(direction);
    }
    Vector3 TransformPoint(Vector3 position) const {
        EngineFrame<"Transform", "TransformPoint", 1> frame;
        return Members().TransformPoint(position);
    }
    // Goes to its own body, TransformPointXYZ, without building a Vector3 first, and its frame
    // reports three parameters where the vector form reports one.
    Vector3 TransformPoint(float x, float y, float z) const {
        EngineFrame<"Transform", "TransformPoint", 3> frame;
        return Members().TransformPointXYZ(x, y, z);
    }
    Vector3 InverseTransformPoint(Vector3 position) const {
        EngineFrame<"Transform", "InverseTransformPoint", 1> frame;
        return Members().InverseTransformPoint(position);
    }
    void SetAsFirstSibling() const {
        EngineFrame<"Transform", "SetAsFirstSibling", 0> frame;
        Members().SetAsFirstSibling();
    }
    // Runs the same search as Find. Only the frame differs, so that it carries the name the script
    // called.
    Transform FindChild(String name) const {
        EngineFrame<"Transform", "FindChild", 1> frame;
        return Transform(Members().Find(name));
    }

private:
    // The single way from the handle to the engine bodies. It returns a reference, so the members
    // above need a handle that holds an object.
    Orvex::TransformMembers& Members() const { return MembersAs<Orvex::TransformMembers>(); }
};

} // namespace OrvexEngine

namespace OrvexEngine {
// This specialization has to stay ahead of the member table below, whose signatures mention Space:
// C++ requires an explicit specialization to be declared before the first use that would
// instantiate the general template.
template <>
inline constexpr const char* kManagedName<Space> = "OrvexEngine.Space";

// Transform.Enumerator over the enumerator a transform answers: each child in turn, as an object.
using TransformEnumerator = IndexedEnumerator<Orvex::TransformEnumeratorLayout, "Transform/Enumerator">;

} // namespace OrvexEngine

// Getter and Setter can take an overloaded name such as &Transform::position directly, while
// overloaded methods such as Rotate and LookAt need Pick with the exact signature to select one. A
// function pointer does not carry C++ default arguments, so Defaulting(1) marks the entries whose
// last parameter has one: SetParent, Translate and Rotate about an axis. If a default is added or
// removed above, change its entry as well.
ORVEX_API_MEMBERS(
    Transform, Getter<"get_position">(&Transform::position), Setter<"set_position">(&Transform::position),
    Getter<"get_localPosition">(&Transform::localPosition),
    Setter<"set_localPosition">(&Transform::localPosition), Getter<"get_rotation">(&Transform::rotation),
    Setter<"set_rotation">(&Transform::rotation), Getter<"get_localRotation">(&Transform::localRotation),
    Setter<"set_localRotation">(&Transform::localRotation),
    Getter<"get_eulerAngles">(&Transform::eulerAngles), Getter<"get_localScale">(&Transform::localScale),
    Setter<"set_localScale">(&Transform::localScale),
    Method<"Rotate">(Pick<void(Vector3) const>(&Transform::Rotate)),
    Method<"Rotate">(Pick<void(Vector3, Space) const>(&Transform::Rotate)),
    Getter<"get_childCount">(&Transform::childCount), Method<"GetChild">(&Transform::GetChild),
    Method<"GetEnumerator">(&Transform::GetEnumerator), Method<"Find">(&Transform::Find),
    Getter<"get_localEulerAngles">(&Transform::localEulerAngles),
    Setter<"set_localEulerAngles">(&Transform::localEulerAngles), Getter<"get_right">(&Transform::right),
    Getter<"get_up">(&Transform::up), Getter<"get_forward">(&Transform::forward),
    Getter<"get_lossyScale">(&Transform::lossyScale),
    Getter<"get_worldToLocalMatrix">(&Transform::worldToLocalMatrix),
    Getter<"get_localToWorldMatrix">(&Transform::localToWorldMatrix),
    Getter<"get_hasChanged">(&Transform::hasChanged), Setter<"set_hasChanged">(&Transform::hasChanged),
    Getter<"get_hierarchyChangeCount">(&Transform::hierarchyChangeCount),
    Getter<"get_parent">(&Transform::parent), Setter<"set_parent">(&Transform::parent),
    Method<"SetParent">(&Transform::SetParent).Defaulting(1),
    Method<"Translate">(&Transform::Translate).Defaulting(1),
    Method<"Rotate">(Pick<void(float, float, float, Space) const>(&Transform::Rotate)),
    Method<"Rotate">(Pick<void(Vector3, float, Space) const>(&Transform::Rotate)).Defaulting(1),
    Method<"LookAt">(Pick<void(Transform) const>(&Transform::LookAt)),
    Method<"LookAt">(Pick<void(Transform, Vector3) const>(&Transform::LookAt)),
    Method<"LookAt">(Pick<void(Vector3, Vector3) const>(&Transform::LookAt)),
    Method<"TransformDirection">(&Transform::TransformDirection),
    Method<"InverseTransformDirection">(&Transform::InverseTransformDirection),
    Method<"TransformPoint">(Pick<Vector3(Vector3) const>(&Transform::TransformPoint)),
    Method<"TransformPoint">(Pick<Vector3(float, float, float) const>(&Transform::TransformPoint)),
    Method<"InverseTransformPoint">(&Transform::InverseTransformPoint),
    Method<"SetAsFirstSibling">(&Transform::SetAsFirstSibling), Method<"FindChild">(&Transform::FindChild))
ORVEX_API_MEMBERS(TransformEnumerator, Method<"MoveNext">(&TransformEnumerator::MoveNext),
                  Getter<"get_Current">(&TransformEnumerator::Current),
                  Method<"Reset">(&TransformEnumerator::Reset))
