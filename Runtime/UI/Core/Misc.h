// Runtime/UI/Core/Misc.h
#pragma once
// The UI library's two ways of destroying an object, both through the engine's deferred
// destruction while playing, as on the device.
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::UI {

struct Misc : Orvex::ManagedObject {
    // A game object leaves its parent at once; nothing for an absent object.
    static void Destroy(Object obj);
    // There is no editor here: the deferred destruction of a player.
    static void DestroyImmediate(Object obj);
};

void DefineMisc(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
