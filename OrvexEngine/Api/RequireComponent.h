// OrvexEngine/Api/RequireComponent.h
#pragma once
// OrvexEngine.RequireComponent for compiled game code: a component type a game class needs beside
// it, which adding the class to a game object adds first.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"
#include "OrvexEngine/Interop/AttributeMembers.h"

namespace OrvexEngine {

class RequireComponent : public PlainObject<RequireComponent, Orvex::RequireComponentMembers> {
public:
    static constexpr const char* kClassName = "RequireComponent";

    // "[RequireComponent(typeof(T))]".
    template <typename T>
    static RequireComponent Of() {
        RequireComponent attribute;
        attribute.m_Object->Construct(TypeOf<T>());
        return attribute;
    }

private:
    RequireComponent() = default;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(RequireComponent, DeclaredInstance<".ctor", void(SystemType) const, RequireComponent>())
