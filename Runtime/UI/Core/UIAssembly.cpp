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
#include "Runtime/UI/Core/Mask.h"
#include "Runtime/UI/Core/MaskableGraphic.h"
#include "Runtime/UI/Core/Misc.h"
#include "Runtime/UI/Core/Shadow.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

#include <algorithm>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Used both to define the callback class and to find it again, so the two cannot drift apart.
constexpr const char* kTweenNamespace = "OrvexEngine.UI.CoroutineTween";

// The slash separates the enclosing class from the nested one, which is why the class is defined
// with the nested-public flag.
constexpr const char* kColorTweenCallback = "ColorTween/ColorTweenCallback";

// Gives null while the assembly is not registered, which RegisterUIAssembly relies on to tell
// whether there is work to do.
Orvex::ManagedImage* UIImage() {
    return Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
}

Orvex::ManagedClass* EngineColorClass() {
    return Orvex::ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Color");
}

using ClassDefinitions = void (*)(Orvex::ManagedImage& image);

// A static inside the function is built on first use, so a library may add its definitions even
// from another file's static initialiser.
std::vector<ClassDefinitions>& LibraryClasses() {
    static std::vector<ClassDefinitions> s_Definitions;
    return s_Definitions;
}

// The order matters: the event classes come before the components built on them, and the added
// libraries last, so that they can derive from the core's classes.
void DefineUIAssembly(Orvex::ManagedImage& image) {
    // The callback's base is the generic event closed over the engine's Color, so the engine
    // assembly has to be available by the time this runs.
    image.DefineClass<Orvex::OrvexEventLayout>(
        kTweenNamespace, kColorTweenCallback,
        Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(EngineColorClass()),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    EventSystems::DefineEventSystemsClasses(image);
    DefineGraphic(image);
    DefineGraphicRaycaster(image);
    DefineMaskableGraphic(image);
    DefineMask(image);
    DefineVertexEffects(image);
    DefineMisc(image);
    for (const ClassDefinitions define : LibraryClasses())
        define(image);
}

} // namespace

// The kit's assembly is registered first, and on each call. The check on the image keeps this
// assembly from being registered twice, while a domain that has dropped its images gets it again.
void RegisterUIAssembly() {
    Game::RegisterKitAssembly();
    if (UIImage() == nullptr)
        Orvex::ManagedRuntime::GetDomain()->RegisterImage(kUINamespace, kUIAssemblyName,
                                                          &DefineUIAssembly);
}

// The list outlives the domain's images, so an assembly registered anew defines the added classes
// again without a second call here.
void AddUIAssemblyClasses(void (*define)(Orvex::ManagedImage& image)) {
    auto& definitions = LibraryClasses();
    // Definitions are compared by function address; adding one a second time leaves its place in
    // the order unchanged.
    if (std::find(definitions.begin(), definitions.end(), define) == definitions.end())
        definitions.push_back(define);
}

// Looked up each time: the domain's images may be dropped and registered again between tests.
Orvex::ManagedClass* GetColorTweenCallbackClass() {
    // Registering first makes the image available even when nothing has touched the UI library
    // yet.
    RegisterUIAssembly();
    return UIImage()->FindClass(kTweenNamespace, kColorTweenCallback);
}

Orvex::ManagedClass* GetColorActionClass() {
    return Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(EngineColorClass());
}

} // namespace OrvexEngine::UI
