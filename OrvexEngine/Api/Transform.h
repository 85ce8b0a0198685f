// OrvexEngine/Api/Transform.h
#pragma once
// OrvexEngine.Transform for compiled game code: pose, turning, parenting and children.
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
    static Transform FromManagedReference(Orvex::ManagedObject* object) { return Transform(static_cast<Layout*>(object)); }

    using Component::Component;
    explicit Transform(Orvex::EngineObjectLayout* layout) : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}

    Vector3 position() const { return Members().GetPosition(); }
    void position(Vector3 value) const { Members().SetPosition(value); }
    Vector3 localPosition() const { return Members().GetLocalPosition(); }
    void localPosition(Vector3 value) const { Members().SetLocalPosition(value); }
    Quaternion rotation() const { return Members().GetRotation(); }
    void rotation(Quaternion value) const { Members().SetRotation(value); }
    Quaternion localRotation() const { return Members().GetLocalRotation(); }
    void localRotation(Quaternion value) const { Members().SetLocalRotation(value); }
    Vector3 eulerAngles() const { return Members().GetEulerAngles(); }
    Vector3 localScale() const { return Members().GetLocalScale(); }
    void localScale(Vector3 value) const { Members().SetLocalScale(value); }

    // Euler angles in degrees, about the transform's own axes unless the space says the world's.
    void Rotate(Vector3 eulerAngles) const { Members().RotateSelf(eulerAngles); }
    void Rotate(Vector3 eulerAngles, Space relativeTo) const {
        Members().Rotate(eulerAngles, static_cast<int32_t>(relativeTo));
    }

    int32_t childCount() const { return Members().GetChildCount(); }
    Transform GetChild(int32_t index) const { return Transform(Members().GetChild(index)); }
    Transform Find(String name) const { return Transform(Members().Find(name)); }

private:
    Orvex::TransformMembers& Members() const { return MembersAs<Orvex::TransformMembers>(); }
};

} // namespace OrvexEngine
