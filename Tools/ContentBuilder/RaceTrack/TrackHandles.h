// Tools/ContentBuilder/RaceTrack/TrackHandles.h
#pragma once
// The scripts' handle of an engine object the track built, for the fields it fills.
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Game {

template <typename Handle>
Handle HandleOf(Orvex::Object* object) {
    return Handle(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

} // namespace Game
