// OrvexEngine/Api/PhysicMaterial.h
#pragma once
// OrvexEngine.PhysicMaterial for compiled game code: the grip and bounce of a collider's surface.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/PhysicMaterialMembers.h"

namespace OrvexEngine {

// OrvexEngine.PhysicMaterialCombine.
enum class PhysicMaterialCombine : int32_t {
    // The enumerators take their values from the engine's constants, so the setters below can cast
    // to int32_t without a translation table.
    Average = Orvex::PhysicMaterialMembers::kAverage,
    Multiply = Orvex::PhysicMaterialMembers::kMultiply,
    Minimum = Orvex::PhysicMaterialMembers::kMinimum,
    Maximum = Orvex::PhysicMaterialMembers::kMaximum,
};
// A specialisation must be declared before any use that would instantiate the general template for
// this type. Keep it ahead of the member table, whose combine setters take the enum.
template <>
inline constexpr const char* kManagedName<PhysicMaterialCombine> = "OrvexEngine.PhysicMaterialCombine";

// A handle that forwards to the engine object and caches nothing, so a setter called through one
// copy acts on the object that the other copies name too.
class PhysicMaterial : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "PhysicMaterial";
    // The handle an invoker passes for a reference argument of this class.
    static PhysicMaterial FromManagedReference(Orvex::ManagedObject* object) {
        // An unchecked downcast: the reference must already be of the layout's type.
        return PhysicMaterial(static_cast<Layout*>(object));
    }

    using Object::Object;

    // Getter and setter share one C++ name and differ by parameter: no argument reads, one float
    // writes. The frame carries the managed accessor's name, get_ or set_, with its parameter
    // count.
    float dynamicFriction() const {
        EngineFrame<"PhysicMaterial", "get_dynamicFriction", 0> frame;
        return Members().GetDynamicFriction();
    }
    void dynamicFriction(float value) const {
        // The frame is a named local, so it lives until the function returns and spans the engine
        // call. Written as an unnamed temporary, it would end before the next line ran.
        EngineFrame<"PhysicMaterial", "set_dynamicFriction", 1> frame;
        Members().SetDynamicFriction(value);
    }
    void staticFriction(float value) const {
        EngineFrame<"PhysicMaterial", "set_staticFriction", 1> frame;
        Members().SetStaticFriction(value);
    }
    void bounciness(float value) const {
        EngineFrame<"PhysicMaterial", "set_bounciness", 1> frame;
        Members().SetBounciness(value);
    }
    float dynamicFriction2() const {
        EngineFrame<"PhysicMaterial", "get_dynamicFriction2", 0> frame;
        return Members().GetDynamicFriction2();
    }
    // Forwards to a separate engine setter from dynamicFriction, so writing one here does not
    // write the other.
    void dynamicFriction2(float value) const {
        EngineFrame<"PhysicMaterial", "set_dynamicFriction2", 1> frame;
        Members().SetDynamicFriction2(value);
    }
    void staticFriction2(float value) const {
        EngineFrame<"PhysicMaterial", "set_staticFriction2", 1> frame;
        Members().SetStaticFriction2(value);
    }
    void frictionCombine(PhysicMaterialCombine value) const {
        EngineFrame<"PhysicMaterial", "set_frictionCombine", 1> frame;
        // A scoped enum does not convert to an integer implicitly, hence the cast to the engine's
        // int32_t.
        Members().SetFrictionCombine(static_cast<int32_t>(value));
    }
    void bounceCombine(PhysicMaterialCombine value) const {
        EngineFrame<"PhysicMaterial", "set_bounceCombine", 1> frame;
        Members().SetBounceCombine(static_cast<int32_t>(value));
    }

private:
    Orvex::PhysicMaterialMembers& Members() const { return MembersAs<Orvex::PhysicMaterialMembers>(); }
};

} // namespace OrvexEngine

// dynamicFriction is listed twice under the same member pointer expression; Getter and Setter each
// select the overload of their own shape, so no Pick is needed. A new accessor needs its own entry
// here as well as its function above.
ORVEX_API_MEMBERS(PhysicMaterial, Getter<"get_dynamicFriction">(&PhysicMaterial::dynamicFriction),
                  Setter<"set_dynamicFriction">(&PhysicMaterial::dynamicFriction),
                  Setter<"set_staticFriction">(&PhysicMaterial::staticFriction),
                  Setter<"set_bounciness">(&PhysicMaterial::bounciness),
                  Getter<"get_dynamicFriction2">(&PhysicMaterial::dynamicFriction2),
                  Setter<"set_dynamicFriction2">(&PhysicMaterial::dynamicFriction2),
                  Setter<"set_staticFriction2">(&PhysicMaterial::staticFriction2),
                  Setter<"set_frictionCombine">(&PhysicMaterial::frictionCombine),
                  Setter<"set_bounceCombine">(&PhysicMaterial::bounceCombine))
