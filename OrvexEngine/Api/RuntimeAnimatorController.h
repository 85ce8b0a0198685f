// OrvexEngine/Api/RuntimeAnimatorController.h
#pragma once
// OrvexEngine.RuntimeAnimatorController for compiled game code: the controller an animator plays;
// scripts reach nothing of it beyond the object.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"

namespace OrvexEngine {

class RuntimeAnimatorController : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "RuntimeAnimatorController";
    static RuntimeAnimatorController FromManagedReference(Orvex::ManagedObject* object) {
        return RuntimeAnimatorController(static_cast<Layout*>(object));
    }

    using Object::Object;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(RuntimeAnimatorController)
