// Platform/ManagedRuntime/ManagedException.cpp
#include "Platform/ManagedRuntime/ManagedException.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Platform/ManagedRuntime/ManagedStackTrace.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedType.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <algorithm>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <string>

namespace Orvex {
namespace {

// What is thrown through native frames. The collector does not scan the memory of C++ exceptions,
// so the carrier keeps its exception alive with a strong handle of its own.
class ManagedExceptionCarrier {
public:
    explicit ManagedExceptionCarrier(ManagedException* exception)
        : m_Handle(GetManagedGCHandleTable().New(exception)) {}
    // A copy takes a handle of its own, since C++ may copy an exception object while throwing or
    // catching it. Sharing one handle would free it twice and leave the surviving carrier without
    // protection.
    ManagedExceptionCarrier(const ManagedExceptionCarrier& other)
        : m_Handle(GetManagedGCHandleTable().New(other.GetException())) {}
    ManagedExceptionCarrier& operator=(const ManagedExceptionCarrier&) = delete;
    ~ManagedExceptionCarrier() {
        // Zero stands for no handle, so there is nothing to free.
        if (m_Handle != 0)
            GetManagedGCHandleTable().Free(m_Handle);
    }

    // Null when the handle table was full at the throw.
    ManagedException* GetException() const {
        return static_cast<ManagedException*>(GetManagedGCHandleTable().GetTarget(m_Handle));
    }

private:
    uint32_t m_Handle;
};

// Runs inside catch handlers, so it allocates without throwing. A native exception's text may be
// any bytes: each one that starts no well-formed sequence becomes U+FFFD, so the rest survives.
ManagedString* NewUTF8String(const char* text) {
    const size_t length = std::strlen(text);
    // One unit a byte holds any decoding and every replacement.
    auto* units = static_cast<uint16_t*>(ORVEX_MALLOC(kMemManaged, length * sizeof(uint16_t) + 1));
    if (units == nullptr)
        return nullptr;
    const auto* source = reinterpret_cast<const uint8_t*>(text);
    const uint8_t* sourceEnd = source + length;
    uint16_t* target = units;
    // The decoder moves both pointers forward, so when it stops, the source stands at the byte it
    // could not decode. That byte alone is replaced and skipped, then decoding resumes: 0x41 0xFF
    // 0x42 gives U+0041 U+FFFD U+0042.
    while (DecodeUTF8ToUTF16(&source, sourceEnd, &target, units + length, true) != kUnicodeConversionDone) {
        *target++ = 0xFFFD;
        ++source;
    }
    // The length is the number of units written, which may be less than the byte count: a two-byte
    // sequence makes one unit.
    ManagedString* string = ManagedHeap::NewString(units, static_cast<int32_t>(target - units));
    ORVEX_FREE(kMemManaged, units);
    return string;
}

void AppendRuntimeFrameLine(std::string& text, const ManagedScriptFrame& frame) {
    const ManagedClass* klass = frame.m_Method->GetClass();
    text += "  at ";
    // A class without a namespace is written without a leading dot.
    if (klass->GetNamespace()[0] != '\0') {
        text += klass->GetNamespace();
        text += '.';
    }
    text += klass->GetName();
    text += '.';
    text += frame.m_Method->GetName();
    text += " (";
    for (int32_t index = 0; index < frame.m_Method->GetParamCount(); ++index) {
        if (index > 0)
            text += ", ";
        text += frame.m_Method->GetParamType(index)->m_Class->GetName();
    }
    // The offset is a fixed text, the same for every frame.
    text += ") [0x00000] in ";
    if (frame.m_File != nullptr) {
        text += frame.m_File;
        text += ':';
        text += std::to_string(frame.m_Line);
    } else {
        text += "<filename unknown>:0";
    }
    text += '\n';
}

// Works only while an exception is being handled: the bare throw raises it again so that the
// handlers can sort it by type. With none in flight, that throw would end the program.
ManagedException* ExceptionFromCurrent() {
    try {
        throw;
    } catch (const ManagedExceptionCarrier& carrier) {
        // The outer handler still holds the carrier, so its handle protects the exception until
        // StoreCaughtException has filled the slot.
        return carrier.GetException();
    } catch (const std::exception& exception) {
        return ManagedException::NewCore(kCoreException, exception.what());
    } catch (...) {
        return ManagedException::NewCore(kCoreException, "A native exception of unknown type was thrown");
    }
}

} // namespace

ManagedException* ManagedException::New(ManagedClass* klass, ManagedString* message,
                                        ManagedException* inner) {
    if (klass == nullptr || !klass->IsSubclassOf(GetCoreClass(kCoreException))) {
        ReportErrorFormat(1, "Cannot create an exception of class %s.%s, which is not an exception class",
                          klass != nullptr ? klass->GetNamespace() : "",
                          klass != nullptr ? klass->GetName() : "(null)");
        return nullptr;
    }
    auto* exception = static_cast<ManagedException*>(ManagedHeap::NewObject(klass));
    if (exception == nullptr)
        return nullptr;
    exception->m_Message = message;
    exception->m_InnerException = inner;
    // Skips no frame: this is called from native code, so there is no managed constructor frame to
    // leave out, unlike in Construct.
    exception->m_ScriptFrames = ManagedStackTrace::CopyFrames(0);
    exception->m_HResult = kDefaultHResult;
    return exception;
}

ManagedException* ManagedException::NewFromName(ManagedImage* image, const char* nameSpace, const char* name,
                                                ManagedString* message) {
    // A null image is treated like a class that was not found.
    ManagedClass* klass = image != nullptr ? image->FindClass(nameSpace, name) : nullptr;
    if (klass == nullptr) {
        ReportErrorFormat(2, "Cannot find the exception class %s.%s", nameSpace, name);
        return nullptr;
    }
    // New makes the check that the class found is an exception class.
    return New(klass, message, nullptr);
}

ManagedException* ManagedException::NewCore(ManagedCoreClass coreClass, const char* message) {
    // If the message cannot be allocated it is null, which New accepts, so the exception is still
    // made.
    return New(GetCoreClass(coreClass), NewUTF8String(message), nullptr);
}

void ManagedException::Construct() {
    m_ScriptFrames = ManagedStackTrace::CopyFrames(1);
    m_HResult = kDefaultHResult;
}

void ManagedException::ConstructWithMessage(ManagedString* message) {
    // This is a plain native call that pushes no script frame, so the one frame Construct skips is
    // still that of the managed constructor.
    Construct();
    m_Message = message;
}

ManagedString* ManagedException::GetStackTrace() {
    const int32_t count = GetScriptFrameCount();
    // Managed code gets null, not an empty string, when nothing was recorded.
    if (count == 0)
        return nullptr;
    std::string text;
    for (int32_t index = 0; index < count; ++index)
        AppendRuntimeFrameLine(text, *GetScriptFrame(index));
    return ManagedStringFromUTF8(text.data(), text.size());
}

bool ManagedException::IsException(const ManagedObject* object) {
    return object != nullptr && object->m_Class->IsSubclassOf(GetCoreClass(kCoreException));
}

int32_t ManagedException::GetScriptFrameCount() const {
    // The array may be null, for example on an object whose constructor has not run; that counts
    // as no frames.
    return m_ScriptFrames != nullptr ? ManagedArrayGetLength(m_ScriptFrames) : 0;
}

const ManagedScriptFrame* ManagedException::GetScriptFrame(int32_t index) const {
    // This must precede the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0 || index >= GetScriptFrameCount())
        return nullptr;
    return static_cast<const ManagedScriptFrame*>(
        ManagedArrayElementAddress(m_ScriptFrames, static_cast<size_t>(index), sizeof(ManagedScriptFrame)));
}

void RaiseManagedException(ManagedException* exception) {
    // The replacement is made before the throw, so a boundary receives an ordinary exception
    // object for a null argument too.
    if (exception == nullptr)
        exception = ManagedException::NewCore(kCoreNullReferenceException, "");
    throw ManagedExceptionCarrier(exception);
}

void StoreCaughtException(ManagedObject** slot) {
    try {
        // Raises the current exception again, so that a thread's cancellation can be told from
        // everything else.
        throw;
    } catch (abi::__forced_unwind&) {
        // With the GNU runtime, cancelling a thread unwinds its stack as a special exception, and
        // a handler that swallows it aborts the process. This clause must therefore stay ahead of
        // the catch-all.
        throw;
    } catch (...) {
        ManagedException* exception = ExceptionFromCurrent();
        // With a null slot the exception is still consumed here and goes no further.
        if (slot != nullptr)
            *slot = exception;
    }
}

} // namespace Orvex
