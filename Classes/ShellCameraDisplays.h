// Classes/ShellCameraDisplays.h
#pragma once
#include "Runtime/Camera/CameraDisplays.h"

namespace Orvex {

// The shell's displays as the cameras see them: as many as the display manager holds.
class ShellCameraDisplays : public CameraDisplays {
public:
    int32_t GetDisplayCount() override;
};

} // namespace Orvex
