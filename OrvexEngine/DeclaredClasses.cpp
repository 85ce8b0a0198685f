// OrvexEngine/DeclaredClasses.cpp
#include "OrvexEngine/DeclaredClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

ManagedObject* EmptyCallback(void*, void**) {
    return nullptr;
}

// Their fields come with their parts.
constexpr const char* kValueTypes[] = {
    "CacheIndex",        "GradientColorKey", "GradientAlphaKey", "AnimatorStateInfo", "AnimatorTransitionInfo",
    "AnimationInfo",     "SkeletonBone",     "HumanBone",
};
constexpr const char* kPlainClasses[] = {"Event", "AnimationEvent", "Application", "GUI"};

struct Callback {
    const char* className;
    const char* methodName;
};

constexpr Callback kCallbacks[] = {
    {"GUI", "CallWindowDelegate"},
    {"Event", "Internal_MakeMasterEventCurrent"},
};

void DeclareClasses(ManagedImage& image) {
    for (const char* name : kValueTypes)
        image.AddValueType(kNamespace, name, kSerializableClass, 0);
    for (const char* name : kPlainClasses)
        DefineClass(image, name, GetCoreClass(kCoreObject));
    DefineClass(image, "HideInInspector", GetCoreClass(kCoreAttribute));
    DefineClass<EngineObjectLayout>(image, "Camera", image.FindClass(kNamespace, "Behaviour"));
}

} // namespace

void DeclareTableClasses(ManagedImage& image) {
    DeclareClasses(image);
    for (const Callback& callback : kCallbacks)
        image.FindClass(kNamespace, callback.className)
            ->AddMethod(callback.methodName, kStaticMethod, GetCoreType(kCoreVoid), &EmptyCallback, {});
}

} // namespace Orvex
