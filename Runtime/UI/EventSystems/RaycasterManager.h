// Runtime/UI/EventSystems/RaycasterManager.h
#pragma once
// The process-wide list of enabled raycasters, in the order they were enabled, which every event
// system casts through. Entries are held by handles keyed by instance ID: a destroyed raycaster
// reads as absent until it is removed.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct BaseRaycaster;

class RaycasterManager {
public:
    // Nothing when the list holds it already.
    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    static void RemoveRaycasters(BaseRaycaster* baseRaycaster);
    static int32_t Count();
    // Null for a destroyed entry.
    static BaseRaycaster* At(int32_t index);
    // Empties the list, so tests start without raycasters.
    static void Reset();
};

} // namespace OrvexEngine::EventSystems
