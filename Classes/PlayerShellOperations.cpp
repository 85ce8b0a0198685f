#include "Classes/PlayerShellOperations.h"

#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

namespace Orvex {

void PlayerShellOperations::RegisterNativeModules() {
    RegisterEngineAssembly();
    RegisterGameScripts();
}

// The last frame asks for the quit that the frame loop carries out once the frame has run.
void PlayerShellOperations::PrepareFrameRendering() {
    OrvexShellOperations::PrepareFrameRendering();
    if (m_FrameLimit <= 0 || ++m_Frames != m_FrameLimit)
        return;
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    if (const TimeManager* time = GetTimeManager())
        PrintfConsole("Frames: %lld, time: %.4f s, real time since start-up: %.4f s\n",
                      static_cast<long long>(m_Frames), time->GetCurTime(), time->GetRealtimeSinceStartup());
    input->SetShouldQuit(true);
}

} // namespace Orvex
