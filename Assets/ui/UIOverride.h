// Assets/ui/UIOverride.h
#pragma once
// The steps of kit classes that game classes replace (a tween's sampling, a grid's child sort):
// the kit calls the step by its script-side name on the object's own class, so a subclass that
// declares a method of that name and arity runs in place of the kit's.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {
class ManagedMethod;
}

namespace Game {

class UIOverride {
public:
    // The most derived method of that name and parameter count; null when none is declared.
    static const Orvex::ManagedMethod* Find(Orvex::ManagedObject* self, const char* name,
                                            int32_t parameterCount);
    // Calls it with the argument slots; a managed exception goes on up through the caller. False
    // when the class has no such method.
    static bool Call(Orvex::ManagedObject* self, const char* name, void** arguments, int32_t parameterCount);
};

} // namespace Game
