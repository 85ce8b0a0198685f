// OrvexEngine/Api/EngineClass.h
#pragma once
// How the typed engine API names its managed classes: a façade class T stands for the engine class
// T::kClassName, found once in the engine assembly and recorded as T's generic type argument, so
// the generic component calls take façade classes and game layouts alike.
#include "OrvexEngine/GameObjectClass.h"

namespace Orvex {
class ManagedClass;
}

namespace OrvexEngine {

// The engine assembly's class of that name; null, with an error report, when it has none.
Orvex::ManagedClass* FindEngineClass(const char* name);

// A façade class: it wraps a pointer to its engine layout and names its engine class.
template <typename T>
concept ApiClass = requires { T::kClassName; typename T::Layout; };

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

} // namespace OrvexEngine
