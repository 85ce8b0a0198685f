/*
 * Judges idleness by looking up the native object behind a script layout and checking its active
 * coroutines, afresh on each call.
 */
#include "Assets/league_cup/Tests/ScreenIdle.h"

#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/Object.h"

namespace Game {

namespace {

bool RunsNoCoroutine(Orvex::ScriptBehaviourLayout& layout) {
    auto* behaviour = dynamic_cast<Orvex::ScriptBehaviour*>(
        Orvex::InstanceIDToObjectThreadSafe(OrvexEngine::ScriptBehaviour(&layout).GetInstanceID()));
    // An ID that resolves to no ScriptBehaviour counts as idle.
    return behaviour == nullptr || behaviour->GetActiveCoroutines().empty();
}

} // namespace

bool ScreenAndLoaderIdle(Orvex::ScriptBehaviourLayout& screen) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    // Without a loader the screen alone decides; one coroutine left on either gives false.
    return RunsNoCoroutine(screen) && (loader == nullptr || RunsNoCoroutine(*loader));
}

} // namespace Game
