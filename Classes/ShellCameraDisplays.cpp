/*
 * Answers the cameras' display count by forwarding to the engine-wide function.
 */
#include "Classes/ShellCameraDisplays.h"

#include "Classes/Orvex/DisplayEntryPoints.h"

namespace Orvex {

int32_t ShellCameraDisplays::GetDisplayCount() {
    return Orvex::GetDisplayCount();
}

} // namespace Orvex
