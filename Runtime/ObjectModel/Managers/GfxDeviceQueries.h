// Runtime/ObjectModel/Managers/GfxDeviceQueries.h
#pragma once

namespace Orvex {

// What the managers ask of the graphics device, which sits above them. The device area installs its
// answers through the module-interface registry while a device is set; this default answers as when
// there is no device.
class GfxDeviceQueries {
public:
    virtual ~GfxDeviceQueries() = default;

    virtual bool IsDevicePresent() const { return false; }
    // Textures and render targets can be read and written in sRGB, which linear rendering needs.
    virtual bool HasSRGBReadWrite() const { return false; }
};

} // namespace Orvex
