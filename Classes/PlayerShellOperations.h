// Classes/PlayerShellOperations.h
#pragma once
#include "Classes/OrvexShellOperations.h"

#include <cstdint>

namespace Orvex {

// The player program's shell: registers the engine's and the game's script assemblies, and ends
// the run after a given number of frames when asked to.
class PlayerShellOperations : public OrvexShellOperations {
public:
    // A limit of 0 runs until the application terminates.
    explicit PlayerShellOperations(int64_t frameLimit) : m_FrameLimit(frameLimit) {}

    void RegisterNativeModules() override;
    void PrepareFrameRendering() override;

private:
    int64_t m_FrameLimit;
    int64_t m_Frames = 0;
};

} // namespace Orvex
