// Managed exceptions raised by internal calls into their managed callers.
#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/Managed/ScriptingHandles.h"

#include <cstdio>

namespace Orvex {

namespace {

// Longer messages are cut, keeping the terminating zero.
constexpr size_t kRaiseMessageSize = 5120;

[[noreturn]] void RaiseFromImage(ScriptingImage* image, const char* nameSpace, const char* name,
                                 const char* message) {
    ManagedString* text = AsManaged(ScriptingStringNew(message));
    RaiseManagedException(ManagedException::NewFromName(AsManaged(image), nameSpace, name, text));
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
