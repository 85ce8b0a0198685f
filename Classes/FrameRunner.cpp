#include "Classes/FrameRunner.h"

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PlayerLoop/PlayerLoop.h"

namespace Orvex {

namespace {

TimeManager* CreateTimeManager() {
    Object* object = Object::Produce(TimeManager::kClassID, 0, kMemManager, kCreateObjectDefault);
    TimeManager* time = dynamic_cast<TimeManager*>(object);
    if (time == nullptr)
        return nullptr;
    time->Reset();
    time->OnLoaded(kCreateObjectDefault);
    SetManagerInContext(kTimeManagerSlot, time);
    return time;
}

} // namespace

bool RunPlayerFrames(int32_t frameCount) {
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
    Object::CallPostInitializeClassCallbacks();
    FinalizeMessageHandlers();
    InitializeManagerContext();

    TimeManager* time = CreateTimeManager();
    if (time == nullptr) {
        PrintfConsole("The time manager could not be created\n");
        Object::CleanupAllClasses();
        return false;
    }
    for (int32_t frame = 0; frame < frameCount; ++frame)
        PlayerLoop();

    PrintfConsole("Frames: %d, time: %.4f s, delta: %.4f s, fixed delta: %.4f s, unscaled: %.4f s, "
                  "real time since start-up: %.4f s\n",
                  time->GetFrameCount(), time->GetCurTime(), time->GetDeltaTime(), time->GetFixedDeltaTime(),
                  time->GetUnscaledTime(), time->GetRealtimeSinceStartup());

    DestroySingleObject(time);
    Object::CleanupAllClasses();
    return true;
}

} // namespace Orvex
