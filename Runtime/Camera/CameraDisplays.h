// Runtime/Camera/CameraDisplays.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// What cameras ask of the shell's displays: how many there are, so that a camera naming a display
// that does not exist switches itself off. The shell installs its own; this base has the one screen.
class CameraDisplays {
public:
    CameraDisplays() = default;
    CameraDisplays(const CameraDisplays&) = delete;
    CameraDisplays& operator=(const CameraDisplays&) = delete;
    virtual ~CameraDisplays() = default;

    virtual int32_t GetDisplayCount() { return 1; }
};

} // namespace Orvex
