/*
 * Keeps the one shared capability record, built on the first call.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace Orvex {

GraphicsCaps& GetGraphicsCaps() {
    static GraphicsCaps caps;
    return caps;
}

} // namespace Orvex
