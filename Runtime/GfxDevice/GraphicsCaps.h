// Runtime/GfxDevice/GraphicsCaps.h
#pragma once

namespace Orvex {

// What the graphics device can do, filled by the device back end when it starts; until then
// every capability reads as absent.
struct GraphicsCaps {
    // Textures and render targets can be read and written in sRGB, which linear rendering needs.
    bool hasSRGBReadWrite = false;
};

GraphicsCaps& GetGraphicsCaps();

} // namespace Orvex
