// OrvexEngine/Api/Transform.h
#pragma once
// OrvexEngine.Transform for compiled game code: pose, turning, parenting and children.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/TransformMembers.h"

namespace OrvexEngine {

// OrvexEngine.Space.
enum class Space : int32_t { World = Orvex::TransformMembers::kWorld, Self = Orvex::TransformMembers::kSelf };

class Transform : public Component {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Transform";
    // The handle an invoker passes for a reference argument of this class.
    static Transform FromManagedReference(Orvex::ManagedObject* object) {
        return Transform(static_cast<Layout*>(object));
    }

    using Component::Component;
    explicit Transform(Orvex::EngineObjectLayout* layout)
        : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}

    Vector3 position() const {
        EngineFrame<"Transform", "get_position", 0> frame;
        return Members().GetPosition();
    }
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
    void Rotate(Vector3 eulerAngles, Space relativeTo) const {
        EngineFrame<"Transform", "Rotate", 2> frame;
        Members().Rotate(eulerAngles, static_cast<int32_t>(relativeTo));
    }

    int32_t childCount() const {
        EngineFrame<"Transform", "get_childCount", 0> frame;
        return Members().GetChildCount();
    }
    Transform GetChild(int32_t index) const {
        EngineFrame<"Transform", "GetChild", 1> frame;
        return Transform(Members().GetChild(index));
    }
    Transform Find(String name) const {
        EngineFrame<"Transform", "Find", 1> frame;
        return Transform(Members().Find(name));
    }

private:
    Orvex::TransformMembers& Members() const { return MembersAs<Orvex::TransformMembers>(); }
};

} // namespace OrvexEngine

namespace OrvexEngine {
template <>
inline constexpr const char* kManagedName<Space> = "OrvexEngine.Space";
} // namespace OrvexEngine

ORVEX_API_MEMBERS(Transform, Getter<"get_position">(&Transform::position),
                  Setter<"set_position">(&Transform::position),
                  Getter<"get_localPosition">(&Transform::localPosition),
                  Setter<"set_localPosition">(&Transform::localPosition),
                  Getter<"get_rotation">(&Transform::rotation), Setter<"set_rotation">(&Transform::rotation),
                  Getter<"get_localRotation">(&Transform::localRotation),
                  Setter<"set_localRotation">(&Transform::localRotation),
                  Getter<"get_eulerAngles">(&Transform::eulerAngles),
                  Getter<"get_localScale">(&Transform::localScale),
                  Setter<"set_localScale">(&Transform::localScale),
                  Method<"Rotate">(Pick<void(Vector3) const>(&Transform::Rotate)),
                  Method<"Rotate">(Pick<void(Vector3, Space) const>(&Transform::Rotate)),
                  Getter<"get_childCount">(&Transform::childCount), Method<"GetChild">(&Transform::GetChild),
                  Method<"Find">(&Transform::Find))
