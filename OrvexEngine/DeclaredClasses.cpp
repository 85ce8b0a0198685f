// OrvexEngine/DeclaredClasses.cpp
#include "OrvexEngine/DeclaredClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Their fields come with their parts.
constexpr const char* kValueTypes[] = {"CacheIndex", "GradientColorKey", "GradientAlphaKey"};
// Declares a few engine types by name so that later definitions can look them up and refer to
// them; no fields or methods are added here.
constexpr const char* kPlainClasses[] = {"Application", "GUI"};

void DeclareClasses(ManagedImage& image) {
    for (const char* name : kValueTypes)
        image.AddValueType(kNamespace, name, kSerializableClass, 0);
    for (const char* name : kPlainClasses)
        DefineClass(image, name, GetCoreClass(kCoreObject));
    // Derives from the core attribute class, which lets scripts apply it as an attribute.
    DefineClass(image, "HideInInspector", GetCoreClass(kCoreAttribute));
    // Behaviour must already be in the image, as it becomes the base class. Instances use the
    // plain engine object layout.
    DefineClass<EngineObjectLayout>(image, "Camera", image.FindClass(kNamespace, "Behaviour"));
}

} // namespace

void DeclareTableClasses(ManagedImage& image) {
    DeclareClasses(image);
}

} // namespace Orvex
