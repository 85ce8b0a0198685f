// Runtime/GfxDevice/Metal/MetalGraphicsCaps.h
#pragma once

namespace Orvex {

class MetalDevice;

// Fills the process's capability record for the Metal device: what every device of the family
// supports, with the system device's name as the renderer.
void InitMetalGraphicsCaps(const MetalDevice& device);

} // namespace Orvex
