// Runtime/Platform/GameCenter/GameCenterScriptCalls.cpp
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {
namespace {

// Each call function hands a lambda that adds its arguments to one of two templates, which attach
// the thread where needed, build the invocation and run it. InvokePlatform looks up a static
// method on the platform class, and InvokeOwner an instance method on the owner's own class. The
// calls run at once on the calling thread; waiting for the main thread is left to the callback
// queue.
constexpr const char* kGameCenterNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

// The scripting manager's common class where it was started, else the class by name.
ScriptingClass* PlatformClass() {
    if (ScriptingManager* manager = GetScriptingManagerPtr()) {
        if (ScriptingClass* platform = manager->GetCommonClasses().gameCenterPlatform)
            return platform;
    }
    return GetGameCenterRecordClass("GameCenterPlatform");
}

template <typename AddArguments>
void InvokePlatform(const char* method, AddArguments&& add) {
    // Declared first so that it is destroyed last: the thread stays attached until the invocation
    // is gone.
    ScriptingThreadScope scope;
    ScriptingInvocation invocation(PlatformClass(), method);
    add(invocation.Arguments());
    invocation.InvokeDefault();
}

template <typename AddArguments>
void InvokeOwner(ScriptingObject* owner, const char* method, AddArguments&& add) {
    ScriptingThreadScope scope;
    ScriptingInvocation invocation(ScriptingObjectGetClass(owner), method);
    // The instance is set before the invoke, as the method belongs to this one request object.
    invocation.SetObject(owner);
    add(invocation.Arguments());
    invocation.InvokeDefault();
}

} // namespace

ScriptingThreadScope::ScriptingThreadScope() {
    // A default ThreadID counts as not attached, so the destructor detaches only when this scope's
    // own attach succeeded.
    if (!Thread::IsMainThread())
        m_Attached = AttachCurrentThreadToScripting() != ThreadID{};
}

ScriptingThreadScope::~ScriptingThreadScope() {
    if (m_Attached)
        DetachCurrentThreadFromScripting();
}

void CallPlatformMethod(const char* method) {
    InvokePlatform(method, [](ScriptingArguments&) {});
}

void CallPlatformMethodInt(const char* method, int32_t value) {
    InvokePlatform(method, [&](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

void CallPlatformMethodArray(const char* method, ScriptingArray* array) {
    InvokePlatform(method, [&](ScriptingArguments& arguments) { arguments.AddArray(array); });
}

void CallPlatformMethodObject(const char* method, void* recordOrObject, int32_t index, bool isRecord) {
    InvokePlatform(method, [&](ScriptingArguments& arguments) {
        // The pointer carries no type, so isRecord must match what it points to. A record is
        // passed by address and has to live until the call returns, as the local one in
        // QueueSetUser does.
        if (isRecord)
            arguments.AddStruct(recordOrObject);
        else
            arguments.AddObject(static_cast<ScriptingObject*>(recordOrObject));
        arguments.AddInt(index);
    });
}

void CallOwnerMethodArray(ScriptingObject* owner, const char* method, ScriptingArray* array) {
    InvokeOwner(owner, method, [&](ScriptingArguments& arguments) { arguments.AddArray(array); });
}

void CallOwnerMethodRecord(ScriptingObject* owner, const char* method, void* record) {
    InvokeOwner(owner, method, [&](ScriptingArguments& arguments) { arguments.AddStruct(record); });
}

void CallOwnerMethodInt(ScriptingObject* owner, const char* method, int32_t value) {
    InvokeOwner(owner, method, [&](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

void CallOwnerMethodString(ScriptingObject* owner, const char* method, const std::string& text) {
    // Passed as a C string, so the text ends at its first zero byte, unlike in GameCenterString,
    // which passes the length.
    InvokeOwner(owner, method, [&](ScriptingArguments& arguments) { arguments.AddString(text.c_str()); });
}

ScriptingClass* GetGameCenterRecordClass(const char* name) {
    return ScriptingFindClass("OrvexEngine", kGameCenterNamespace, name);
}

ScriptingString* GameCenterString(const std::string& text) {
    return ScriptingStringNewLength(text.data(), text.size());
}

} // namespace Orvex
