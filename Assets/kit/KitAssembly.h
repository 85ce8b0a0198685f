// Assets/kit/KitAssembly.h
#pragma once
// The kit's own managed assembly, "Assembly-Kit.dll": the class of delegate closures and that of
// native boxes. Each game
// assembly's registration registers it first; registering it again does nothing.
namespace Orvex {
class ManagedClass;
}

namespace Game {

constexpr const char* kKitAssemblyName = "Assembly-Kit.dll";
constexpr const char* kKitNamespace = "Game.Kit";
constexpr const char* kClosureClassName = "Closure";

// On the main thread, after the core library; once per set of images.
void RegisterKitAssembly();
// The kit class of that name; null, reported, when the kit's assembly is not registered.
Orvex::ManagedClass* GetKitClass(const char* name);

} // namespace Game
