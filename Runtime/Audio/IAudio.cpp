/*
 * Both accessors forward to the module-interface registry, so no pointer is held here.
 */
#include "Runtime/Audio/IAudio.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

IAudio* GetIAudio() {
    return FindModuleInterface<IAudio>();
}

void SetIAudio(IAudio* audio) {
    InstallModuleInterface<IAudio>(audio);
}

} // namespace Orvex
