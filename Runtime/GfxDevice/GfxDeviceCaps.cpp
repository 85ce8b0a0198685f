#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <type_traits>

namespace Orvex {

static_assert(std::is_trivially_copyable_v<GfxDeviceCapsValues>,
              "the render thread hands the numeric capabilities over as bytes");

GfxDeviceCaps& GetGfxDeviceCaps() {
    static GfxDeviceCaps caps;
    return caps;
}

} // namespace Orvex
