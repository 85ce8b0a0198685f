// Runtime/ObjectModel/ScriptComponentClassServices.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;

// What waking and cloning ask of the script component class, which the script host above installs
// through the module-interface registry at its class start-up. Without it every script counts as
// execution order 0, and a copied script component is bound only by the script asset its data names.
class ScriptComponentClassServices {
public:
    ScriptComponentClassServices() = default;
    ScriptComponentClassServices(const ScriptComponentClassServices&) = delete;
    ScriptComponentClassServices& operator=(const ScriptComponentClassServices&) = delete;
    virtual ~ScriptComponentClassServices() = default;

    // The execution order of a script component's script.
    virtual int32_t GetExecutionOrder(Object& /*scriptComponent*/) { return 0; }
    // Binds a copied script component to its source's script asset, else to its source's class,
    // before the copy takes its data.
    virtual void BindClonedScript(Object& /*source*/, Object& /*copy*/) {}
};

} // namespace Orvex
