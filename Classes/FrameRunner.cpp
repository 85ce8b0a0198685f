/*
 * Runs the engine from class registration to cleanup for a given number of frames. Classes and
 * message handlers are set up first, then the manager slots, then the two managers, and the demo
 * scene is built only once both managers are in place. After the frames, teardown goes the other
 * way: the scene, the managers in reverse order of creation, then the classes.
 */
#include "Classes/FrameRunner.h"

#include "Classes/DemoScene.h"

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PlayerLoop/PlayerLoop.h"

namespace Orvex {

namespace {

template <class Manager>
Manager* CreateManager(int32_t slot) {
    Manager* manager =
        dynamic_cast<Manager*>(Object::Produce(Manager::kClassID, 0, kMemManager, kCreateObjectDefault));
    if (manager == nullptr)
        return nullptr;
    // The manager is reset and told it is loaded before it enters its slot, so code that looks it
    // up there finds it ready.
    manager->Reset();
    manager->OnLoaded(kCreateObjectDefault);
    SetManagerInContext(slot, manager);
    return manager;
}

void DestroyManager(int32_t slot) {
    Object* manager = GetManagerPtrFromContext(slot);
    // Emptying the slot first keeps lookups during the destruction from finding a half-destroyed
    // manager.
    SetManagerInContext(slot, nullptr);
    DestroySingleObject(manager);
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

    TimeManager* time = CreateManager<TimeManager>(kTimeManagerSlot);
    if (time == nullptr || CreateManager<DelayedCallManager>(kDelayedCallManagerSlot) == nullptr) {
        PrintfConsole("The time and delayed-call managers could not be created\n");
        Object::CleanupAllClasses();
        return false;
    }
    // A failed scene does not stop the frames: they still run, and the result is returned after
    // teardown.
    const bool sceneBuilt = BuildDemoScene();
    for (int32_t frame = 0; frame < frameCount; ++frame)
        PlayerLoop();

    PrintfConsole("Frames: %d, time: %.4f s, delta: %.4f s, fixed delta: %.4f s, unscaled: %.4f s, "
                  "real time since start-up: %.4f s\n",
                  time->GetFrameCount(), time->GetCurTime(), time->GetDeltaTime(), time->GetFixedDeltaTime(),
                  time->GetUnscaledTime(), time->GetRealtimeSinceStartup());

    ReportAndDestroyDemoScene();
    DestroyManager(kDelayedCallManagerSlot);
    DestroyManager(kTimeManagerSlot);
    Object::CleanupAllClasses();
    return sceneBuilt;
}

} // namespace Orvex
