// Assets/ui/UIScripts.h
#pragma once
// The widget kit's assembly, "Assembly-UI.dll": widgets, atlases, panels and localised labels, the
// classes screens' prefabs carry.

namespace Orvex {
class ManagedImage;
}

namespace Game {

constexpr const char* kUIAssemblyName = "Assembly-UI.dll";
constexpr const char* kUINamespace = "";

// The classes, in the namespace given: a test assembly defines them among its own.
void DefineUIClasses(Orvex::ManagedImage& image, const char* nameSpace);
// Registers the kit's assembly and this one with the domain; the classes are defined when the
// domain opens it.
void RegisterUIScripts();

} // namespace Game
