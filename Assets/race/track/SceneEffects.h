// Assets/race/track/SceneEffects.h
#pragma once
// What the scene's clip events ask of its sound sources, which the scripts' API does not reach yet.
// The engine's audio area installs the player that runs them; until then the default keeps every
// request in order, so a scene's clips can be followed.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Component.h"

#include <cstdint>
#include <vector>

namespace Game {

enum class SceneEffectRequest : int32_t {
    PlaySound,
    StopSound,
};

struct SceneEffectCall {
    SceneEffectRequest request;
    // The component's instance id.
    int32_t target;
    // The volume a sound plays at.
    float volume;
};

class ISceneEffects {
public:
    virtual ~ISceneEffects() = default;
    virtual void Request(SceneEffectRequest request, OrvexEngine::Component target, float volume = 0.0f);

    std::vector<SceneEffectCall> calls;
};

// The installed player, or the recording default.
ISceneEffects& SceneEffects();

// Whether bit i of a clip event's mask selects entry i: only the first 31 entries can be selected.
bool SelectsEntry(int32_t bitmask, int32_t index);

// Runs act on each entry of the list the mask selects (every entry for a mask of 0 when
// zeroSelectsAll).
template <typename Entry, typename Act>
void ForEachSelected(ArrayOf<Entry>* list, int32_t bitmask, bool zeroSelectsAll, Act act) {
    if (list == nullptr)
        return;
    int32_t index = 0;
    for (const Entry entry : *list) {
        if ((zeroSelectsAll && bitmask == 0) || SelectsEntry(bitmask, index))
            act(entry);
        ++index;
    }
}

// The request for every entry of the list the mask selects (every entry for a mask of 0 when
// zeroSelectsAll), at the volume given.
void RequestSelected(SceneEffectRequest request, Orvex::ManagedArray* components, int32_t bitmask,
                     bool zeroSelectsAll = false, float volume = 0.0f);

} // namespace Game
