#include "Classes/Tests/PlantedFrameWatch.h"

#include "Platform/AppFramework/DispatchQueue.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <vector>

namespace Game {
namespace {

// Often enough to run every frame.
constexpr float kWatchSeconds = 0.001f;

// In the order the planted sources gave them.
std::vector<void (*)()>& Watches() {
    static std::vector<void (*)()> watches;
    return watches;
}

void WatchTheLevel(Orvex::Object*, void*) {
    for (void (*watch)() : Watches())
        watch();
}

// On the delayed calls' own manager, which the first level brings and which lives as long as the
// run; the first level raises no event of its own, so the watch starts from the main queue once the
// engine is up, which runs after the start-up.
void WatchFromTheFirstLevel() {
    Orvex::DelayedCallManager* calls = Orvex::GetDelayedCallManager();
    if (calls == nullptr)
        return;
    calls->CallDelayed(&WatchTheLevel, Orvex::PPtr<Orvex::Object>(calls->GetInstanceID()), kWatchSeconds, nullptr,
                       kWatchSeconds, nullptr, Orvex::DelayedCallManager::kRunAfterUpdate);
}

void WatchFromTheStart() {
    Orvex::DispatchQueue::GetMainQueue().Async(&WatchFromTheFirstLevel);
}

} // namespace

void WatchEveryFrameFromTheFirstLevel(void (*watch)()) {
    Watches().push_back(watch);
    if (Watches().size() == 1)
        Orvex::GetGlobalCallbacks().engineInitialized.Register(&WatchFromTheStart);
}

} // namespace Game
