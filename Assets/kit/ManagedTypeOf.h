// Assets/kit/ManagedTypeOf.h
#pragma once
// The managed type a C++ type stands for in a game class's fields, parameters and results, deduced
// so that a declaration never names it twice: the primitives, String, IEnumerator for a coroutine,
// a value layout its value type, a façade handle its engine class, a pointer to a game layout or a
// typed delegate the class defined on it, and typed arrays and lists of any of these.
#include "OrvexEngine/Api/EngineClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstdint>
#include <type_traits>

namespace Game {

// A managed T[] as a field, parameter or result.
template <typename T>
struct ArrayOf : Orvex::ManagedArray {
    T* begin() { return static_cast<T*>(Orvex::ManagedArrayElementAddress(this, 0, sizeof(T))); }
    T* end() { return begin() + Orvex::ManagedArrayGetLength(this); }
};

// A managed List<T>: the core library's list, typed.
template <typename T>
struct ListOf : Orvex::ManagedList {};

template <typename T>
struct ManagedCoreOf {};
template <>
struct ManagedCoreOf<void> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreVoid;
};
template <>
struct ManagedCoreOf<bool> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreBoolean;
};
template <>
struct ManagedCoreOf<char16_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreChar;
};
template <>
struct ManagedCoreOf<int8_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreSByte;
};
template <>
struct ManagedCoreOf<uint8_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreByte;
};
template <>
struct ManagedCoreOf<int16_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreInt16;
};
template <>
struct ManagedCoreOf<uint16_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreUInt16;
};
template <>
struct ManagedCoreOf<int32_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreInt32;
};
template <>
struct ManagedCoreOf<uint32_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreUInt32;
};
template <>
struct ManagedCoreOf<int64_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreInt64;
};
template <>
struct ManagedCoreOf<uint64_t> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreUInt64;
};
template <>
struct ManagedCoreOf<float> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreSingle;
};
template <>
struct ManagedCoreOf<double> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreDouble;
};
template <>
struct ManagedCoreOf<Orvex::ManagedString*> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreString;
};
template <>
struct ManagedCoreOf<Orvex::ManagedObject*> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreObject;
};
template <>
struct ManagedCoreOf<Orvex::ManagedCoroutine> {
    static constexpr Orvex::ManagedCoreClass kCore = Orvex::kCoreEnumerator;
};

// A plain field type that says which core type stands for it (a native handle is an IntPtr).
template <typename T>
requires requires {
    T::kManagedCore;
}
struct ManagedCoreOf<T> {
    static constexpr Orvex::ManagedCoreClass kCore = T::kManagedCore;
};

template <typename T>
concept CoreType = requires {
    ManagedCoreOf<T>::kCore;
};

template <typename T>
struct IsArrayOf : std::false_type {};
template <typename T>
struct IsArrayOf<ArrayOf<T>*> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsListOf : std::false_type {};
template <typename T>
struct IsListOf<ListOf<T>*> : std::true_type {
    using Element = T;
};

// A pointer to a layout some definition records its class for.
template <typename T>
concept LayoutPointer =
    std::is_pointer_v<T> && std::is_base_of_v<Orvex::ManagedObject, std::remove_pointer_t<T>>;

// Whether the kit knows a managed type for T; anything else is refused when it is declared.
template <typename T>
concept DeclarableType = CoreType<T> || OrvexEngine::ApiClass<T> || IsArrayOf<T>::value ||
    IsListOf<T>::value || LayoutPointer<T> ||(std::is_class_v<T>&& std::is_trivially_copyable_v<T>);

// The managed class; null, with the reason reported, when the class it names is not defined yet.
template <typename T>
Orvex::ManagedClass* ManagedClassFor() {
    static_assert(DeclarableType<T>, "the kit knows no managed type for this C++ type");
    if constexpr (CoreType<T>) {
        return Orvex::GetCoreClass(ManagedCoreOf<T>::kCore);
    } else if constexpr (OrvexEngine::ApiClass<T>) {
        return OrvexEngine::ManagedClassOf<T>();
    } else if constexpr (IsArrayOf<T>::value) {
        Orvex::ManagedClass* element = ManagedClassFor<typename IsArrayOf<T>::Element>();
        return element != nullptr ? element->GetArrayClass(1) : nullptr;
    } else if constexpr (IsListOf<T>::value) {
        Orvex::ManagedClass* element = ManagedClassFor<typename IsListOf<T>::Element>();
        return element != nullptr ? Orvex::GetCoreClass(Orvex::kCoreList)->MakeGenericInstance(element)
                                  : nullptr;
    } else if constexpr (LayoutPointer<T>) {
        return Orvex::ManagedTypeArgument<std::remove_pointer_t<T>>::s_Class;
    } else {
        // An engine value's façade (Color over its layout) is found by its class name.
        if constexpr (requires { T::kClassName; }) {
            if (Orvex::ManagedValueClass<T>::s_Class == nullptr)
                Orvex::ManagedValueClass<T>::s_Class = OrvexEngine::FindEngineClass(T::kClassName);
        }
        return Orvex::ManagedValueClass<T>::s_Class;
    }
}

template <typename T>
const Orvex::ManagedType* ManagedTypeFor() {
    Orvex::ManagedClass* klass = ManagedClassFor<T>();
    return klass != nullptr ? klass->GetType() : nullptr;
}

} // namespace Game
