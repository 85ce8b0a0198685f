// Runtime/UI/EventSystems/RaycasterManager.cpp
#include "Runtime/UI/EventSystems/RaycasterManager.h"

#include "Assets/kit/ManagedRef.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"

#include <algorithm>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// Keeps the raycasters in one vector that lives as long as the process and is reached through
// Raycasters(). Each entry pairs a handle with the instance ID read when it was added, and adding
// and removing both search by that ID.
struct Entry {
    int32_t instanceID;
    // Native memory the collector does not scan: the handle keeps the wrapper reachable.
    Game::ManagedRef<BaseRaycaster*> raycaster;
};

std::vector<Entry>& Raycasters() {
    static std::vector<Entry> s_Raycasters;
    return s_Raycasters;
}

std::vector<Entry>::iterator Find(int32_t instanceID) {
    return std::find_if(Raycasters().begin(), Raycasters().end(),
                        [instanceID](const Entry& entry) { return entry.instanceID == instanceID; });
}

} // namespace

void RaycasterManager::AddRaycaster(BaseRaycaster* baseRaycaster) {
    const ScriptBehaviour raycaster(baseRaycaster);
    if (!raycaster)
        return;
    const int32_t instanceID = raycaster.GetInstanceID();
    // Appending keeps the order of registration, which At's indices follow.
    if (Find(instanceID) == Raycasters().end())
        Raycasters().push_back({instanceID, Game::ManagedRef<BaseRaycaster*>(baseRaycaster)});
}

// Found by instance ID, so a raycaster destroyed since it was added still leaves.
void RaycasterManager::RemoveRaycasters(BaseRaycaster* baseRaycaster) {
    // Tests only the pointer: the wrapper's test would also turn away a destroyed raycaster, whose
    // entry must still go.
    if (baseRaycaster == nullptr)
        return;
    const auto found = Find(ScriptBehaviour(baseRaycaster).GetInstanceID());
    if (found != Raycasters().end())
        Raycasters().erase(found);
}

int32_t RaycasterManager::Count() {
    return static_cast<int32_t>(Raycasters().size());
}

BaseRaycaster* RaycasterManager::At(int32_t index) {
    // An index outside the list throws std::out_of_range; -1 does too, as the cast makes it a huge
    // unsigned value.
    BaseRaycaster* raycaster = Raycasters().at(static_cast<size_t>(index)).raycaster.Get();
    return ScriptBehaviour(raycaster) ? raycaster : nullptr;
}

void RaycasterManager::Reset() {
    Raycasters().clear();
}

} // namespace OrvexEngine::EventSystems
