// OrvexEngine/Api/Rigidbody.h
#pragma once
// OrvexEngine.Rigidbody for compiled game code: the body a script drives with forces.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/RigidbodyMembers.h"

namespace OrvexEngine {

// OrvexEngine.ForceMode.
enum class ForceMode : int32_t {
    // The values are taken from RigidbodyMembers instead of being written out again, so the cast
    // to int32_t in AddForce gives back exactly the constant the layout side uses.
    Force = Orvex::RigidbodyMembers::kForce,
    Acceleration = Orvex::RigidbodyMembers::kAcceleration,
    Impulse = Orvex::RigidbodyMembers::kImpulse,
    VelocityChange = Orvex::RigidbodyMembers::kVelocityChange,
};
template <>
inline constexpr const char* kManagedName<ForceMode> = "OrvexEngine.ForceMode";

// A handle to a body component, whose methods open a frame and pass their values through Members
// to the object. Several properties, such as drag, angularDrag, mass and useGravity, can only be
// written here, while velocity and isKinematic can also be read.
class Rigidbody : public Component {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Rigidbody";
    // The handle an invoker passes for a reference argument of this class.
    static Rigidbody FromManagedReference(Orvex::ManagedObject* object) {
        // An unchecked cast: the caller vouches that the object is a rigidbody. Null stays null.
        return Rigidbody(static_cast<Layout*>(object));
    }

    using Component::Component;
    // Layout is the general EngineObjectLayout here, while the base is built from a
    // ComponentLayout, and C++ does not convert a pointer downwards by itself. This constructor
    // makes that step for FromManagedReference, so the pointer must really refer to a component.
    explicit Rigidbody(Orvex::EngineObjectLayout* layout)
        : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}

    // Returns a copy. Changing one part of it leaves the body alone; to stop only the vertical
    // motion, read the velocity, zero that part and pass the whole vector back to the setter.
    Vector3 velocity() const {
        EngineFrame<"Rigidbody", "get_velocity", 0> frame;
        return Members().GetVelocity();
    }
    void velocity(Vector3 value) const {
        EngineFrame<"Rigidbody", "set_velocity", 1> frame;
        Members().SetVelocity(value);
    }
    void drag(float value) const {
        EngineFrame<"Rigidbody", "set_drag", 1> frame;
        Members().SetDrag(value);
    }
    void angularDrag(float value) const {
        EngineFrame<"Rigidbody", "set_angularDrag", 1> frame;
        Members().SetAngularDrag(value);
    }
    void mass(float value) const {
        EngineFrame<"Rigidbody", "set_mass", 1> frame;
        Members().SetMass(value);
    }
    void useGravity(bool value) const {
        EngineFrame<"Rigidbody", "set_useGravity", 1> frame;
        Members().SetUseGravity(value);
    }
    bool isKinematic() const {
        EngineFrame<"Rigidbody", "get_isKinematic", 0> frame;
        return Members().GetIsKinematic();
    }
    void isKinematic(bool value) const {
        EngineFrame<"Rigidbody", "set_isKinematic", 1> frame;
        Members().SetIsKinematic(value);
    }
    void centerOfMass(Vector3 value) const {
        EngineFrame<"Rigidbody", "set_centerOfMass", 1> frame;
        Members().SetCenterOfMass(value);
    }

    // Without a mode the force goes down as kForce; with ForceMode::Impulse it goes down as
    // kImpulse. The frame says 2 in both cases.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force) const {
        EngineFrame<"Rigidbody", "AddForce", 2> frame;
        Members().AddForceInMode(force, static_cast<int32_t>(mode));
    }
    // Three separate floats select this overload, so AddForce(0, 5, 0) lands here with
    // ForceMode::Force. They go to a layout function of their own and are not packed into a vector
    // first.
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) const {
        EngineFrame<"Rigidbody", "AddForce", 4> frame;
        Members().AddForceXYZInMode(x, y, z, static_cast<int32_t>(mode));
    }
    // Takes no mode, unlike AddForce, so another kind of push cannot be asked for here.
    void AddRelativeForce(Vector3 force) const {
        EngineFrame<"Rigidbody", "AddRelativeForce", 1> frame;
        Members().AddRelativeForce(force);
    }

private:
    Orvex::RigidbodyMembers& Members() const { return MembersAs<Orvex::RigidbodyMembers>(); }
};

} // namespace OrvexEngine

// Getter and Setter are given the overloaded names velocity and isKinematic directly, as reading
// takes no argument and writing takes one. Both AddForce entries are plain methods that differ
// only in their parameters, so they need Pick, and Defaulting(1) marks the trailing mode as
// optional.
ORVEX_API_MEMBERS(
    Rigidbody, Getter<"get_velocity">(&Rigidbody::velocity), Setter<"set_velocity">(&Rigidbody::velocity),
    Setter<"set_drag">(&Rigidbody::drag), Setter<"set_angularDrag">(&Rigidbody::angularDrag),
    Setter<"set_mass">(&Rigidbody::mass), Setter<"set_useGravity">(&Rigidbody::useGravity),
    Getter<"get_isKinematic">(&Rigidbody::isKinematic), Setter<"set_isKinematic">(&Rigidbody::isKinematic),
    Setter<"set_centerOfMass">(&Rigidbody::centerOfMass),
    Method<"AddForce">(Pick<void(Vector3, ForceMode) const>(&Rigidbody::AddForce)).Defaulting(1),
    Method<"AddForce">(Pick<void(float, float, float, ForceMode) const>(&Rigidbody::AddForce)).Defaulting(1),
    Method<"AddRelativeForce">(&Rigidbody::AddRelativeForce))
