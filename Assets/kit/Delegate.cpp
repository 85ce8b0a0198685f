// Assets/kit/Delegate.cpp
#include "Assets/kit/Delegate.h"

#include "Assets/kit/KitAssembly.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Core/Utilities/Log.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Game {

using namespace Orvex;

namespace {

// Closure methods by invoker, for the closure class they were made for: a test program that brings
// up the images again gets a new class, and its closures new methods. Like the classes' own
// metadata they live for the process and are never destroyed, so a delegate called late in the
// program's exit still finds its method.
std::mutex g_ClosureMethodsMutex;
using ClosureMethods =
    std::map<std::pair<const ManagedClass*, ManagedInvoker>, std::unique_ptr<ManagedMethod>>;
ClosureMethods* const g_ClosureMethods = new ClosureMethods;

} // namespace

// The signature is carried by the class's Invoke method alone, so two delegate types with
// different parameters need two classes. Each is sealed and derives from the core multicast
// delegate.
ManagedClass* DefineDelegateClass(ManagedImage& image, const char* nameSpace, const char* name,
                                  const ManagedType* result,
                                  std::initializer_list<const ManagedType*> parameters) {
    ManagedClass* klass = image.DefineClass<ManagedDelegate>(
        nameSpace, name, GetCoreClass(kCoreMulticastDelegate), kManagedTypePublic | kManagedTypeSealed);
    klass->AddMethod("Invoke", kManagedMethodPublic | kManagedMethodHideBySignature | kManagedMethodVirtual,
                     result, nullptr, parameters);
    return klass;
}

ManagedClass* GetClosureClass() {
    return GetKitClass(kClosureClassName);
}

const ManagedMethod* GetClosureMethod(ManagedInvoker invoker, const ManagedType* result,
                                      std::initializer_list<const ManagedType*> parameters) {
    ManagedClass* closure = GetClosureClass();
    // Nothing is stored in this case, so a call made after the kit's classes are defined can still
    // succeed.
    if (closure == nullptr)
        return nullptr;
    // Lookup and creation share one lock, so two threads cannot make two methods for one key.
    // RemoveHandlers compares method pointers and relies on that.
    std::lock_guard<std::mutex> lock(g_ClosureMethodsMutex);
    // The key holds no signature: result and parameters count only in the call that creates the
    // method, so one invoker must always stand for one signature.
    std::unique_ptr<ManagedMethod>& method = (*g_ClosureMethods)[{closure, invoker}];
    if (method == nullptr) {
        method = std::make_unique<ManagedMethod>(
            "Invoke", closure, kManagedMethodPublic | kManagedMethodHideBySignature, result, invoker);
        for (const ManagedType* parameter : parameters)
            method->AddParamType(parameter);
    }
    return method.get();
}

ManagedDelegate* NewClosureDelegate(ManagedClass* delegateClass, const ManagedMethod* method,
                                    const void* callable, size_t size) {
    if (delegateClass == nullptr || method == nullptr) {
        ReportErrorFormat(0, "Cannot make a delegate before its class and the kit's closures are defined");
        return nullptr;
    }
    ManagedObject* closure = ManagedHeap::NewObject(method->GetClass());
    if (closure == nullptr)
        return nullptr;
    // The callable is copied as raw bytes and its destructor is not run here, so it must be
    // trivially copyable and fit the closure object's data.
    std::memcpy(ManagedObjectGetData(closure), callable, size);
    return ManagedDelegate::New(delegateClass, closure, method);
}

// When combining gives null, the event's present handlers are kept instead of being lost.
Orvex::ManagedDelegate* CombineHandlers(Orvex::ManagedDelegate* event, Orvex::ManagedDelegate* value) {
    Orvex::ManagedDelegate* combined = Orvex::ManagedDelegate::Combine(event, value);
    return combined != nullptr ? combined : event;
}

// Takes out each handler of value on its own, last first, wherever it stands in the event. From A,
// B, A, removing A leaves A, B; removing A, B takes the B, then the last A, and leaves A. A
// handler not found changes nothing.
Orvex::ManagedDelegate* RemoveHandlers(Orvex::ManagedDelegate* event, const Orvex::ManagedDelegate* value) {
    if (event == nullptr || value == nullptr)
        return event;
    for (int32_t pair = value->GetInvocationCount() - 1; pair >= 0 && event != nullptr; --pair) {
        Orvex::ManagedDelegate* rest = nullptr;
        bool removed = false;
        // Walks from the end and puts each kept handler in front of the rest, which preserves the
        // calling order. The removed flag limits each pass to one match, so duplicates survive.
        for (int32_t i = event->GetInvocationCount() - 1; i >= 0; --i) {
            const bool same = !removed && event->GetTarget(i) == value->GetTarget(pair) &&
                              event->GetMethod(i) == value->GetMethod(pair);
            if (same) {
                removed = true;
                continue;
            }
            rest =
                Orvex::ManagedDelegate::Combine(const_cast<Orvex::ManagedDelegate*>(event->GetPair(i)), rest);
        }
        // Null once the last handler is gone, which also ends the outer loop.
        event = rest;
    }
    return event;
}

} // namespace Game
