// OrvexEngine/Api/ControllerColliderHit.h
#pragma once
// OrvexEngine.ControllerColliderHit for compiled game code: what a character controller's move
// touched, as the message about it carries.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/ControllerColliderHitMembers.h"

namespace OrvexEngine {

class ControllerColliderHit {
public:
    using Layout = Orvex::ControllerColliderHitLayout;
    static constexpr const char* kClassName = "ControllerColliderHit";
    // The handle an invoker passes for a reference argument of this class.
    static ControllerColliderHit FromManagedReference(Orvex::ManagedObject* object) {
        return ControllerColliderHit(static_cast<Layout*>(object));
    }

    ControllerColliderHit() = default;
    explicit ControllerColliderHit(Layout* layout) : m_Layout(layout) {}

    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    // The moving controller, typed as the collider it is.
    Collider controller() const {
        EngineFrame<"ControllerColliderHit", "get_controller", 0> frame;
        return Collider(Members().GetController());
    }
    Collider collider() const {
        EngineFrame<"ControllerColliderHit", "get_collider", 0> frame;
        return Collider(Members().GetCollider());
    }
    Vector3 point() const {
        EngineFrame<"ControllerColliderHit", "get_point", 0> frame;
        return Members().GetPoint();
    }
    Vector3 normal() const {
        EngineFrame<"ControllerColliderHit", "get_normal", 0> frame;
        return Members().GetNormal();
    }
    Vector3 moveDirection() const {
        EngineFrame<"ControllerColliderHit", "get_moveDirection", 0> frame;
        return Members().GetMoveDirection();
    }
    float moveLength() const {
        EngineFrame<"ControllerColliderHit", "get_moveLength", 0> frame;
        return Members().GetMoveLength();
    }

private:
    Orvex::ControllerColliderHitMembers& Members() const {
        Object::RequireReference(m_Layout);
        return static_cast<Orvex::ControllerColliderHitMembers&>(*m_Layout);
    }

    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ControllerColliderHit, Getter<"get_controller">(&ControllerColliderHit::controller),
                  Getter<"get_collider">(&ControllerColliderHit::collider),
                  Getter<"get_point">(&ControllerColliderHit::point),
                  Getter<"get_normal">(&ControllerColliderHit::normal),
                  Getter<"get_moveDirection">(&ControllerColliderHit::moveDirection),
                  Getter<"get_moveLength">(&ControllerColliderHit::moveLength))
