// Managed exceptions raised by internal calls into their managed callers.
#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Managed/ScriptingHandles.h"

#include <cstdio>

namespace Orvex {

namespace {

// Longer messages are cut, keeping the terminating zero.
constexpr size_t kRaiseMessageSize = 5120;

// Made as managed code makes it, through the class's constructor of a message, so what that
// constructor sets (OrvexException's result code) holds for native raises too.
[[noreturn]] void RaiseFromImage(ScriptingImage* image, const char* nameSpace, const char* name,
                                 const char* message) {
    ManagedString* text = AsManaged(ScriptingStringNew(message));
    ManagedClass* klass = image != nullptr ? AsManaged(image)->FindClass(nameSpace, name) : nullptr;
    const ManagedMethod* constructor =
        klass != nullptr && klass->IsSubclassOf(GetCoreClass(kCoreException))
            ? klass->FindMethod(".ctor", 1, kMethodSearchNoParents | kMethodSearchInstanceOnly)
            : nullptr;
    // A class without one is made without a constructor, or reported when it is no exception class.
    if (constructor == nullptr)
        RaiseManagedException(ManagedException::NewFromName(AsManaged(image), nameSpace, name, text));
    auto* exception = static_cast<ManagedException*>(ManagedHeap::NewObject(klass));
    void* arguments[] = {text};
    ManagedObject* thrown = nullptr;
    constructor->Invoke(exception, arguments, &thrown);
    RaiseManagedException(thrown != nullptr ? static_cast<ManagedException*>(thrown) : exception);
}

} // namespace

#define ORVEX_FORMAT_RAISE_MESSAGE(buffer, format)                                                           \
    char buffer[kRaiseMessageSize];                                                                          \
    {                                                                                                        \
        va_list arguments;                                                                                   \
        va_start(arguments, format);                                                                         \
        std::vsnprintf(buffer, sizeof(buffer), format, arguments);                                           \
        va_end(arguments);                                                                                   \
    }

void RaiseScriptingException(const char* nameSpace, const char* name, const char* format, va_list arguments) {
    char message[kRaiseMessageSize];
    std::vsnprintf(message, sizeof(message), format, arguments);
    RaiseFromImage(ScriptingGetCorlib(), nameSpace, name, message);
}

void RaiseOrvexException(const char* format, ...) {
    ORVEX_FORMAT_RAISE_MESSAGE(message, format);
    RaiseFromImage(GetScriptingEngineImage(), "OrvexEngine", "OrvexException", message);
}

void RaiseNullReferenceException(const char* format, ...) {
    ORVEX_FORMAT_RAISE_MESSAGE(message, format);
    RaiseFromImage(ScriptingGetCorlib(), "System", "NullReferenceException", message);
}

void RaiseArgumentException(const char* format, ...) {
    ORVEX_FORMAT_RAISE_MESSAGE(message, format);
    RaiseFromImage(ScriptingGetCorlib(), "System", "ArgumentException", message);
}

void RaiseNullReferenceForMissingObject(ScriptingObject* /*object*/) {
    RaiseFromImage(ScriptingGetCorlib(), "System", "NullReferenceException", "");
}

#undef ORVEX_FORMAT_RAISE_MESSAGE

} // namespace Orvex
