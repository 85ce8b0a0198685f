#include "OrvexEngine/DisplayClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

struct DisplayLayout : ManagedObject {
    void* nativeDisplay;

    static void RecreateDisplayList(ManagedObject* nativeDisplays);
    static void FireDisplaysUpdated();
};

// The statics live in the program's data, which the collector scans.
ManagedObject* g_Displays = nullptr;
ManagedObject* g_MainDisplay = nullptr;
ManagedObject* g_OnDisplaysUpdated = nullptr;
ManagedClass* g_DisplayClass = nullptr;

void DisplayLayout::RecreateDisplayList(ManagedObject* nativeDisplays) {
    auto* screens = static_cast<ManagedArray*>(nativeDisplays);
    const int32_t count = screens != nullptr ? ManagedArrayGetLength(screens) : 0;
    ManagedArray* displays = ManagedHeap::NewArray(g_DisplayClass, count);
    for (size_t index = 0; index < static_cast<size_t>(count); ++index) {
        auto* display = static_cast<DisplayLayout*>(ManagedHeap::NewObject(g_DisplayClass));
        display->nativeDisplay =
            *static_cast<void**>(ManagedArrayElementAddress(screens, index, sizeof(void*)));
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(displays, index, kManagedReferenceSize)) =
            display;
    }
    g_Displays = displays;
    g_MainDisplay =
        count > 0
            ? *static_cast<ManagedObject**>(ManagedArrayElementAddress(displays, 0, kManagedReferenceSize))
            : nullptr;
}

void DisplayLayout::FireDisplaysUpdated() {
    const auto* handler = static_cast<const ManagedDelegate*>(g_OnDisplaysUpdated);
    if (handler == nullptr)
        return;
    ManagedObject* exception = nullptr;
    handler->Invoke(nullptr, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

} // namespace

void DefineDisplayClass(ManagedImage& image) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* updated =
        DefineClass(image, "DisplaysUpdatedDelegate", GetCoreClass(kCoreMulticastDelegate));
    updated->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});
    ManagedClass* display = DefineClass<DisplayLayout>(image, "Display", GetCoreClass(kCoreObject));
    display->AddField("nativeDisplay", &DisplayLayout::nativeDisplay, GetCoreType(kCoreIntPtr),
                      kManagedFieldPublic);
    display->AddStaticField("displays", &g_Displays, display->GetArrayClass(1)->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    display->AddStaticField("_mainDisplay", &g_MainDisplay, display->GetType(),
                            kManagedFieldPrivate | kManagedFieldStatic);
    display->AddStaticField("onDisplaysUpdated", &g_OnDisplaysUpdated, updated->GetType(),
                            kManagedFieldPublic | kManagedFieldStatic);
    DefineManagedMethod<&DisplayLayout::RecreateDisplayList>(
        *display, "RecreateDisplayList", kStaticMethod, none,
        {GetCoreClass(kCoreIntPtr)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&DisplayLayout::FireDisplaysUpdated>(*display, "FireDisplaysUpdated", kStaticMethod,
                                                             none, {});
    g_DisplayClass = display;
}

} // namespace Orvex
