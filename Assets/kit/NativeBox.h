// Assets/kit/NativeBox.h
#pragma once
// Native state owned by a managed object: a box holds its share of the state until the collector
// finalizes it, so whatever references the box (a delegate's closure, a field, a script value
// passed on) keeps the state alive, and nothing needs to release it by hand. A game class that
// is such a value derives its layout from NativeBoxOf<T> and defines it on NativeBox.
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Game {

// The kit's class of native boxes, Game.Kit.NativeBox, whose finalizer drops the share.
struct NativeBox : Orvex::ManagedObject {
    static constexpr const char* kKitClassName = "NativeBox";

    // One pointer word, an IntPtr field: the collector never reads through it.
    struct Share {
        static constexpr Orvex::ManagedCoreClass kManagedCore = Orvex::kCoreIntPtr;
        std::shared_ptr<void>* m_Shared;
    };
    Share m_State;

    void Finalize();
};

// The box of one type of state; its finalizer is NativeBox's.
template <typename T>
struct NativeBoxOf : NativeBox {
    // Null once finalized, or when the box was made empty.
    T* Get() const { return m_State.m_Shared != nullptr ? static_cast<T*>(m_State.m_Shared->get()) : nullptr; }
};

// A new managed object of the box class holding the state; null, reported, when the class is not
// defined or memory is out (the state is then dropped).
NativeBox* NewNativeBox(Orvex::ManagedClass* boxClass, std::shared_ptr<void> state);

// A box of the class defined on Box's layout (the kit's own for NativeBoxOf<T>).
template <typename Box, typename T>
Box* NewNativeBoxAs(std::shared_ptr<T> state) {
    static_assert(std::is_base_of_v<NativeBox, Box> && sizeof(Box) == sizeof(NativeBox),
                  "a box's layout adds no fields to NativeBox");
    Orvex::ManagedClass* klass = Orvex::ManagedTypeArgument<Box>::s_Class;
    if constexpr (std::is_same_v<Box, NativeBoxOf<T>>) {
        if (klass == nullptr)
            klass = Orvex::ManagedTypeArgument<NativeBox>::s_Class;
    }
    return static_cast<Box*>(NewNativeBox(klass, std::shared_ptr<void>(std::move(state))));
}

template <typename T>
NativeBoxOf<T>* NewNativeBox(std::shared_ptr<T> state) {
    return NewNativeBoxAs<NativeBoxOf<T>>(std::move(state));
}

} // namespace Game
