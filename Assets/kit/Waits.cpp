// Assets/kit/Waits.cpp
#include "Assets/kit/Waits.h"

#include "OrvexEngine/Api/EngineClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Game {

Orvex::ManagedObject* WaitForEndOfFrame() {
    static Orvex::ManagedClass* const waitClass = OrvexEngine::FindEngineClass("WaitForEndOfFrame");
    return waitClass != nullptr ? Orvex::ManagedHeap::NewObject(waitClass) : nullptr;
}

} // namespace Game
