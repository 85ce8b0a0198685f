// Classes/Tests/PresentingDevice.h
#pragma once
#include "Classes/OrvexEngineEntryPoints.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"

namespace Orvex {

// A device that hands every presented frame to the shell, as the real back ends do.
class PresentingDevice : public FakeGfxDevice {
public:
    void PresentFrame() override {
        ++m_Frames;
        PresentFrameToAppShell();
    }

    int m_Frames = 0;
};

} // namespace Orvex
