// Assets/kit/Delegate.h
#pragma once
// Typed delegates: a game declares each managed delegate class once as a layout of its signature
// (struct OnComplete : Delegate<void(bool, int16_t)> {}), invokes it with C++ arguments, and fills
// it with MakeDelegate from a lambda or a member function. The closure lives in a managed object
// the collector scans, so what it captures must be plain values and managed references: a capture
// that needs copying or destruction (std::string, std::shared_ptr) is a compile error.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeBox.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>

namespace Game {

// The slot a delegate or method call passes for one argument.
template <typename T>
void* ArgumentSlot(T& value) {
    if constexpr (Orvex::ManagedReferenceHandle<T>)
        return value.ToManagedObject();
    else if constexpr (std::is_pointer_v<T>)
        return value;
    else
        return &value;
}

// A call's boxed or referenced result as the C++ type.
template <typename T>
T ResultAs(Orvex::ManagedObject* result) {
    if constexpr (Orvex::ManagedReferenceHandle<T>) {
        return T::FromManagedReference(result);
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<T>(result);
    } else {
        T value{};
        if (result != nullptr)
            std::memcpy(&value, Orvex::ManagedObjectGetData(result), sizeof value);
        return value;
    }
}

template <typename Signature>
struct Delegate;

template <typename Result, typename... Arguments>
struct Delegate<Result(Arguments...)> : Orvex::ManagedDelegate {
    using ResultType = Result;

    // Calls each (target, method) pair in turn; the first exception goes on up through the caller.
    Result Invoke(Arguments... arguments) const {
        void* slots[] = {ArgumentSlot(arguments)..., nullptr};
        Orvex::ManagedObject* exception = nullptr;
        Orvex::ManagedObject* result = ManagedDelegate::Invoke(slots, &exception);
        if (exception != nullptr)
            Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
        if constexpr (!std::is_void_v<Result>)
            return ResultAs<Result>(result);
    }
};

// Invokes a delegate that may be unset, as a script's "callback?.Invoke(...)".
template <typename D, typename... Arguments>
void InvokeIfSet(const D* callback, Arguments... arguments) {
    if (callback != nullptr)
        callback->Invoke(arguments...);
}

// An event's handler list with the value's handlers added after its own, as a script's "event +=".
Orvex::ManagedDelegate* CombineHandlers(Orvex::ManagedDelegate* event, Orvex::ManagedDelegate* value);
// The list without the last handler equal to each of the value's, later ones first ("event -=").
Orvex::ManagedDelegate* RemoveHandlers(Orvex::ManagedDelegate* event, const Orvex::ManagedDelegate* value);

template <typename D>
void AddHandler(D*& event, D* value) {
    event = static_cast<D*>(CombineHandlers(event, value));
}
template <typename D>
void RemoveHandler(D*& event, const D* value) {
    event = static_cast<D*>(RemoveHandlers(event, value));
}

// The class "Invoke" that a delegate class's invocation calls on a closure made by MakeDelegate.
Orvex::ManagedClass* DefineDelegateClass(Orvex::ManagedImage& image, const char* nameSpace, const char* name,
                                         const Orvex::ManagedType* result,
                                         std::initializer_list<const Orvex::ManagedType*> parameters);

template <typename D, typename Result, typename... Arguments>
Orvex::ManagedClass* DefineDelegateOf(Orvex::ManagedImage& image, const char* nameSpace, const char* name,
                                      const Delegate<Result(Arguments...)>*) {
    Orvex::ManagedClass* klass = DefineDelegateClass(image, nameSpace, name, ManagedTypeFor<Result>(),
                                                     {ManagedTypeFor<std::remove_cvref_t<Arguments>>()...});
    Orvex::ManagedTypeArgument<D>::s_Class = klass;
    return klass;
}

// Defines the managed delegate class D stands for and records it for D.
template <typename D>
Orvex::ManagedClass* DefineDelegate(Orvex::ManagedImage& image, const char* nameSpace, const char* name) {
    static_assert(sizeof(D) == sizeof(Orvex::ManagedDelegate), "a delegate class adds no fields");
    return DefineDelegateOf<D>(image, nameSpace, name, static_cast<const D*>(nullptr));
}

// The closure object: its header, then the captured callable, scanned word by word.
inline constexpr size_t kMaxClosureBytes = 64;
// The kit's class of closures, defined in its assembly on first use (on the main thread).
Orvex::ManagedClass* GetClosureClass();
// The method of the closure class whose code is the invoker: one per callable type, made once.
const Orvex::ManagedMethod* GetClosureMethod(Orvex::ManagedInvoker invoker, const Orvex::ManagedType* result,
                                             std::initializer_list<const Orvex::ManagedType*> parameters);
Orvex::ManagedDelegate* NewClosureDelegate(Orvex::ManagedClass* delegateClass,
                                           const Orvex::ManagedMethod* method, const void* callable,
                                           size_t size);

template <typename Callable, typename Result, typename... Arguments>
struct ClosureInvoker {
    static Orvex::ManagedObject* Invoke(void* target, void** arguments) {
        auto* callable = std::launder(
            reinterpret_cast<Callable*>(static_cast<char*>(target) + Orvex::kManagedObjectHeaderSize));
        return Call(*callable, arguments, std::index_sequence_for<Arguments...>{});
    }
    template <size_t... Index>
    static Orvex::ManagedObject* Call(Callable& callable, [[maybe_unused]] void** arguments,
                                      std::index_sequence<Index...>) {
        return Orvex::ManagedCallAndWrap<Result>(
            [&] { return callable(Orvex::ManagedArgumentFrom<Arguments>(arguments[Index])...); });
    }
};

template <typename D, typename Callable, typename Result, typename... Arguments>
D* MakeDelegateOf(Callable callable, const Delegate<Result(Arguments...)>*) {
    static_assert(
        std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>,
        "a delegate's closure lives on the collected heap: capture plain values and managed references only");
    static_assert(sizeof(Callable) <= kMaxClosureBytes && alignof(Callable) <= alignof(void*),
                  "a delegate's closure holds at most eight words");
    static_assert(std::is_invocable_r_v<Result, Callable&, Arguments...>,
                  "the callable does not take the delegate's arguments");
    using Invoker = ClosureInvoker<Callable, Result, Arguments...>;
    const Orvex::ManagedMethod* method = GetClosureMethod(
        &Invoker::Invoke, ManagedTypeFor<Result>(), {ManagedTypeFor<std::remove_cvref_t<Arguments>>()...});
    // A lambda without captures still has a byte, of no set value: copied, the collector would
    // read it as a reference.
    constexpr size_t bytes = std::is_empty_v<Callable> ? 0 : sizeof callable;
    return static_cast<D*>(NewClosureDelegate(ManagedClassFor<D*>(), method, &callable, bytes));
}

// A delegate of class D that calls the lambda; null, with the reason reported, when D is not defined.
template <typename D, typename Callable>
D* MakeDelegate(Callable callable) {
    return MakeDelegateOf<D>(callable, static_cast<const D*>(nullptr));
}

// A delegate of class D whose closure keeps native state (null for no state): the lambda receives the state
// before the delegate's arguments. The state lives in a native box the closure references, so it goes when
// the collector finalizes the box, once nothing reaches the delegate any more.
template <typename D, typename T, typename Callable>
D* MakeDelegate(std::shared_ptr<T> state, Callable callable) {
    NativeBoxOf<T>* box = state != nullptr ? NewNativeBox(std::move(state)) : nullptr;
    if (box == nullptr)
        return nullptr;
    return MakeDelegate<D>(
        [box, callable](auto... arguments) { return callable(*box->Get(), arguments...); });
}

// A delegate of class D that calls the member function on the object, which it keeps alive.
template <typename D, typename Layout, typename Result, typename... Arguments>
D* MakeDelegate(Layout* target, Result (Layout::*method)(Arguments...)) {
    static_assert(std::is_base_of_v<Orvex::ManagedObject, Layout>, "the target is a managed object");
    return MakeDelegate<D>(
        [target, method](Arguments... arguments) { return (target->*method)(arguments...); });
}

} // namespace Game
