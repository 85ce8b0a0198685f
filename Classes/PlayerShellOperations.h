// Classes/PlayerShellOperations.h
#pragma once
#include "Classes/OrvexShellOperations.h"

#include <cstdint>

namespace Orvex {

// The player program's shell: registers the engine's and the game's script assemblies, counts the
// frames it presents, and, when asked to, unloads the current level before a given frame and ends
// the run after a given number of frames.
class PlayerShellOperations : public OrvexShellOperations {
public:
    // A limit of 0 runs until the application terminates; an unload frame of 0 unloads nothing.
    PlayerShellOperations(int64_t frameLimit, int64_t unloadFrame)
        : m_FrameLimit(frameLimit), m_UnloadFrame(unloadFrame) {}

    void RegisterNativeModules() override;
    void PrepareFrameRendering() override;
    void PresentDisplays() override;

private:
    void QuitAfterThisFrame();

    int64_t m_FrameLimit;
    int64_t m_UnloadFrame;
    int64_t m_Frames = 0;
    int64_t m_Presented = 0;
};

} // namespace Orvex
