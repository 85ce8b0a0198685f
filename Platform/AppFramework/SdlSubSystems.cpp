#include "Platform/AppFramework/SdlSubSystems.h"

#include <SDL2/SDL.h>

namespace Orvex {

bool StartSdlSubSystems(uint32_t flags) {
    // Unless told otherwise, the library installs its own handlers wherever the defaults still
    // stand, and a Ctrl-C then becomes an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(flags) == 0;
}

} // namespace Orvex
