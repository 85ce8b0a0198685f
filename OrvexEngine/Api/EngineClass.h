// OrvexEngine/Api/EngineClass.h
#pragma once
// How the typed engine API names its managed classes: a façade class T stands for the engine class
// T::kClassName, found once in the engine assembly and recorded as T's generic type argument, so
// the generic component calls take façade classes and game layouts alike.
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex {
class ManagedClass;
}

namespace OrvexEngine {

// The engine assembly's class of that name; null, with an error report, when it has none.
Orvex::ManagedClass* FindEngineClass(const char* name);

// A façade class: it wraps a pointer to its engine layout and names its engine class.
template <typename T>
concept ApiClass = requires {
    T::kClassName;
    typename T::Layout;
};

// The managed class of a façade class or of a layout a game class was defined with.
template <typename T>
Orvex::ManagedClass* ManagedClassOf() {
    using Argument = Orvex::ManagedTypeArgument<T>;
    if constexpr (ApiClass<T>) {
        if (Argument::s_Class == nullptr)
            Argument::s_Class = FindEngineClass(T::kClassName);
    }
    return Argument::s_Class;
}

// The runtime type object the generic members pass to the engine's untyped ones.
template <typename T>
Orvex::ManagedObject* TypeOf() {
    ManagedClassOf<T>();
    return Orvex::GenericQueries::TypeOf<T>();
}

// A found object as the caller's T: a façade handle, or a pointer to a game layout.
template <typename T>
auto As(Orvex::ManagedObject* object) {
    if constexpr (ApiClass<T>)
        return T(static_cast<typename T::Layout*>(object));
    else
        return static_cast<T*>(object);
}

// A name as a template argument.
template <size_t Size>
struct FixedName {
    constexpr FixedName(const char (&text)[Size]) {
        for (size_t index = 0; index < Size; ++index)
            m_Text[index] = text[index];
    }
    char m_Text[Size];
};

// The engine assembly's method of the class with that name and parameter count; null, reported,
// when it has none.
const Orvex::ManagedMethod* FindEngineMethod(const char* className, const char* name, int32_t parameterCount);

// The script frame of the engine method a member calls, pushed while the call runs: a call from
// compiled game code is one managed method calling another directly, so stack traces and
// exceptions see the same frames as when the method is invoked. The method is found on the first
// call of each member.
template <FixedName Class, FixedName Name, int32_t Parameters>
class EngineFrame {
public:
    EngineFrame() noexcept : EngineFrame(Method()) {}

    // Constant-initialised like an internal-call binding, so a call after the first costs one load.
    static const Orvex::ManagedMethod* Method() {
        const Orvex::ManagedMethod* method = s_Method.load(std::memory_order_acquire);
        return method != nullptr ? method : Resolve();
    }

private:
    explicit EngineFrame(const Orvex::ManagedMethod* method) noexcept
        : m_Scope(method, method != nullptr ? method->GetSourceFile() : nullptr,
                  method != nullptr ? method->GetSourceLine() : 0) {}

    [[gnu::cold, gnu::noinline]] static const Orvex::ManagedMethod* Resolve() {
        const Orvex::ManagedMethod* method = FindEngineMethod(Class.m_Text, Name.m_Text, Parameters);
        s_Method.store(method, std::memory_order_release);
        return method;
    }

    // Racing first calls find the same method, so either store may win.
    static inline constinit std::atomic<const Orvex::ManagedMethod*> s_Method{nullptr};
    Orvex::ManagedScriptFrameStack::Scope m_Scope;
};

} // namespace OrvexEngine
