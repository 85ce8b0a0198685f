// OrvexEngine/Api/Behaviour.h
#pragma once
// OrvexEngine.Behaviour for compiled game code: the enabled flag.
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Interop/BehaviourMembers.h"

namespace OrvexEngine {

class Behaviour : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Behaviour";

    using Component::Component;

    bool enabled() const { return Members().GetEnabled(); }
    void enabled(bool value) const { Members().SetEnabled(value); }
    bool isActiveAndEnabled() const { return Members().GetIsActiveAndEnabled(); }

private:
    Orvex::BehaviourMembers& Members() const { return MembersAs<Orvex::BehaviourMembers>(); }
};

} // namespace OrvexEngine
