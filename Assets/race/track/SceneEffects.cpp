/*
 * RequestSelected passes each entry the mask picks to the installed ISceneEffects, whose default
 * Request appends it to calls.
 */
#include "Assets/race/track/SceneEffects.h"

#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

constexpr int32_t kSelectableEntries = 31;

} // namespace

void ISceneEffects::Request(SceneEffectRequest request, OrvexEngine::Component target, float volume) {
    // A null target is recorded with id 0.
    calls.push_back({request, target ? target.GetInstanceID() : 0, volume});
}

ISceneEffects& SceneEffects() {
    return Orvex::GetModuleInterface<ISceneEffects>();
}

bool SelectsEntry(int32_t bitmask, int32_t index) {
    // The range check comes before the shift, which is undefined for a negative index or one of 32
    // and more; index 31, the sign bit, is refused too.
    return index >= 0 && index < kSelectableEntries && (bitmask & (int32_t{1} << index)) != 0;
}

void RequestSelected(SceneEffectRequest request, Orvex::ManagedArray* components, int32_t bitmask,
                     bool zeroSelectsAll, float volume) {
    ForEachSelected(reinterpret_cast<ArrayOf<OrvexEngine::Component>*>(components), bitmask, zeroSelectsAll,
                    [&](OrvexEngine::Component component) { SceneEffects().Request(request, component, volume); });
}

} // namespace Game
