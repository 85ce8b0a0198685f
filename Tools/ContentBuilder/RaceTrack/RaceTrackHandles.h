// Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h
#pragma once
// The scripts' handle of an engine object the track built, for the fields it fills.
#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <vector>

namespace Game {

template <typename Handle>
Handle HandleOf(Orvex::Object* object) {
    return Handle(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

// A scripts' array of the objects' handles.
template <typename Handle>
ArrayOf<Handle>* ArrayOfHandles(const std::vector<Orvex::Object*>& objects) {
    auto* array = reinterpret_cast<ArrayOf<Handle>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<Handle>(), static_cast<int32_t>(objects.size())));
    Handle* at = array->begin();
    for (Orvex::Object* object : objects)
        *at++ = HandleOf<Handle>(object);
    return array;
}

} // namespace Game
