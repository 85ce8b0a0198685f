// Assets/kit/KitAssembly.cpp
#include "Assets/kit/KitAssembly.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Game {

using namespace Orvex;

namespace {

// A closure: the header, then the captured callable. Its first word is declared a reference so
// that instances are allocated scanned, and the collector reads every word of the capture.
struct ClosureLayout : ManagedObject {
    ManagedObject* m_Capture[kMaxClosureBytes / sizeof(ManagedObject*)];
};

void DefineKitClasses(ManagedImage& image) {
    ManagedClass* closure = image.DefineClass<ClosureLayout>(kKitNamespace, kClosureClassName,
                                                             GetCoreClass(kCoreObject), kManagedTypeSealed);
    closure->AddFieldAtOffset("m_Capture", GetCoreType(kCoreObject), kManagedFieldPrivate,
                              kManagedObjectHeaderSize);
    // Not sealed: a game value that boxes native state derives from it and keeps its finalizer.
    DefineClass<NativeBox, ManagedObject>(image, kKitNamespace, NativeBox::kKitClassName, kManagedTypePublic)
        .Field<&NativeBox::m_State>("m_State")
        .Finalizer<&NativeBox::Finalize>();
}

ManagedImage* KitImage() {
    return ManagedRuntime::GetDomain()->OpenAssembly(kKitAssemblyName);
}

} // namespace

void RegisterKitAssembly() {
    if (KitImage() == nullptr)
        ManagedRuntime::GetDomain()->RegisterImage("Assembly-Kit", kKitAssemblyName, &DefineKitClasses);
}

ManagedClass* GetKitClass(const char* name) {
    ManagedImage* image = KitImage();
    ManagedClass* klass = image != nullptr ? image->FindClass(kKitNamespace, name) : nullptr;
    if (klass == nullptr)
        ReportErrorFormat(0, "The kit's assembly has no class %s; register it first", name);
    return klass;
}

} // namespace Game
