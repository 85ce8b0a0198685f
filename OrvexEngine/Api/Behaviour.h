// OrvexEngine/Api/Behaviour.h
#pragma once
// OrvexEngine.Behaviour for compiled game code: the enabled flag.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Interop/BehaviourMembers.h"

namespace OrvexEngine {

// A handle to a component that adds only the enabled state: Members() views the object behind the
// handle as BehaviourMembers, and each accessor calls through that within its EngineFrame.
class Behaviour : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    // Derived classes such as AudioSource must declare their own, or they would inherit this one
    // and be described as OrvexEngine.Behaviour.
    static constexpr const char* kClassName = "Behaviour";
    // The handle an invoker passes for a reference argument of this class.
    static Behaviour FromManagedReference(Orvex::ManagedObject* object) {
        // The static_cast does no runtime check, so the caller answers for the object's class.
        return Behaviour(static_cast<Layout*>(object));
    }

    using Component::Component;

    bool enabled() const {
        EngineFrame<"Behaviour", "get_enabled", 0> frame;
        return Members().GetEnabled();
    }
    // Const because the write goes to the engine object, not the handle; Setter in the list below
    // also accepts only const members.
    void enabled(bool value) const {
        EngineFrame<"Behaviour", "set_enabled", 1> frame;
        Members().SetEnabled(value);
    }
    bool isActiveAndEnabled() const {
        EngineFrame<"Behaviour", "get_isActiveAndEnabled", 0> frame;
        return Members().GetIsActiveAndEnabled();
    }

private:
    Orvex::BehaviourMembers& Members() const { return MembersAs<Orvex::BehaviourMembers>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Behaviour, Getter<"get_enabled">(&Behaviour::enabled),
                  Setter<"set_enabled">(&Behaviour::enabled),
                  Getter<"get_isActiveAndEnabled">(&Behaviour::isActiveAndEnabled))
