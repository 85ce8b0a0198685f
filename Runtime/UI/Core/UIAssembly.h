// Runtime/UI/Core/UIAssembly.h
#pragma once
// The canvas UI library's managed assembly, "OrvexEngine.UI.dll": the classes scripts and stored
// components see under OrvexEngine.UI and OrvexEngine.EventSystems, defined when the domain opens it.

namespace Orvex {
class ManagedClass;
class ManagedImage;
} // namespace Orvex

namespace OrvexEngine::UI {

constexpr const char* kUIAssemblyName = "OrvexEngine.UI.dll";
// The namespace of the core library's classes.
constexpr const char* kUINamespace = "OrvexEngine.UI";

// Registers the kit's assembly and this one with the domain; registering again does nothing.
void RegisterUIAssembly();
// A library above the core defines its classes into the assembly too, after the core's own, each
// definition once however often it is added; added before the domain opens the assembly.
void AddUIAssemblyClasses(void (*define)(Orvex::ManagedImage& image));
// OrvexEngine.UI.CoroutineTween.ColorTween/ColorTweenCallback: an event of one Color.
Orvex::ManagedClass* GetColorTweenCallbackClass();
// OrvexAction<Color>, the listeners a colour tween's callback takes.
Orvex::ManagedClass* GetColorActionClass();

} // namespace OrvexEngine::UI
