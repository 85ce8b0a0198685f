// Runtime/UI/Core/UIAssembly.cpp
#include "Runtime/UI/Core/UIAssembly.h"

#include "Assets/kit/KitAssembly.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRaycaster.h"
#include "Runtime/UI/Core/MaskableGraphic.h"
#include "Runtime/UI/Core/Misc.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

namespace OrvexEngine::UI {
namespace {

constexpr const char* kTweenNamespace = "OrvexEngine.UI.CoroutineTween";

constexpr const char* kColorTweenCallback = "ColorTween/ColorTweenCallback";

Orvex::ManagedImage* UIImage() {
    return Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
}

Orvex::ManagedClass* EngineColorClass() {
    return Orvex::ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Color");
}

void DefineUIAssembly(Orvex::ManagedImage& image) {
    image.DefineClass<Orvex::OrvexEventLayout>(
        kTweenNamespace, kColorTweenCallback,
        Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(EngineColorClass()),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    EventSystems::DefineEventSystemsClasses(image);
    DefineGraphic(image);
    DefineGraphicRaycaster(image);
    DefineMaskableGraphic(image);
    DefineMisc(image);
}

} // namespace

void RegisterUIAssembly() {
    Game::RegisterKitAssembly();
    if (UIImage() == nullptr)
        Orvex::ManagedRuntime::GetDomain()->RegisterImage(kUINamespace, kUIAssemblyName,
                                                          &DefineUIAssembly);
}

// Looked up each time: the domain's images may be dropped and registered again between tests.
Orvex::ManagedClass* GetColorTweenCallbackClass() {
    RegisterUIAssembly();
    return UIImage()->FindClass(kTweenNamespace, kColorTweenCallback);
}

Orvex::ManagedClass* GetColorActionClass() {
    return Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(EngineColorClass());
}

} // namespace OrvexEngine::UI
