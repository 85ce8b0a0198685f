// Platform/ManagedRuntime/ManagedException.h
#pragma once
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedScriptFrame;
struct ManagedString;

// An instance of System.Exception or a class derived from it. The script frames are those that
// were active on the creating thread, innermost first, as an array of System.Diagnostics.ScriptFrame.
struct ManagedException : ManagedObject {
    // The result code of a plain System.Exception.
    static constexpr int32_t kDefaultHResult = static_cast<int32_t>(0x80131500);

    ManagedString* m_Message;
    ManagedException* m_InnerException;
    ManagedArray* m_ScriptFrames;
    int32_t m_HResult;

    // A new exception of the class, which must be System.Exception or derive from it; anything
    // else is reported and answered with null. The message and the inner exception may be null.
    static ManagedException* New(ManagedClass* klass, ManagedString* message, ManagedException* inner);
    // The exception of the class found by namespace and name in the image; a missing or
    // non-exception class is reported and answered with null.
    static ManagedException* NewFromName(ManagedImage* image, const char* nameSpace, const char* name,
                                         ManagedString* message);
    // Of one of the core library's exception classes, with a UTF-8 message (bytes that start no
    // well-formed sequence become U+FFFD); the runtime's own raises use it.
    static ManagedException* NewCore(ManagedCoreClass coreClass, const char* message);

    // True when the object is an exception (null is not).
    static bool IsException(const ManagedObject* object);

    // The constructors that managed code runs on an object made without them; the frames they
    // record leave out the constructor's own.
    void Construct();
    void ConstructWithMessage(ManagedString* message);

    int32_t GetScriptFrameCount() const;
    // Index 0 is the innermost frame; null outside the range.
    const ManagedScriptFrame* GetScriptFrame(int32_t index) const;

    // The properties managed code reads: Message, InnerException, HResult and StackTrace, the
    // recorded frames innermost first in the runtime's own format, one line each:
    // "  at Namespace.Class.Method (Single, Boolean) [0x00000] in File:Line", the file part being
    // "<filename unknown>:0" for a method without a source position; null without frames.
    ManagedString* GetMessage() { return m_Message; }
    ManagedException* GetInnerException() { return m_InnerException; }
    int32_t GetHResult() { return m_HResult; }
    void SetHResult(int32_t result) { m_HResult = result; }
    ManagedString* GetStackTrace();
};

// Throws the exception through the native frames to the nearest boundary (an invocation, a
// constructor run or a coroutine step), which stores it in its exception slot. A null exception
// raises System.NullReferenceException instead.
[[noreturn]] void RaiseManagedException(ManagedException* exception);

// Only inside a catch (...) handler: stores the exception being handled in the slot (when the slot
// is not null): a raised managed exception as itself, any other C++ exception as a new
// System.Exception with its text. A thread's cancellation is not caught: it is rethrown.
void StoreCaughtException(ManagedObject** slot);

} // namespace Orvex
