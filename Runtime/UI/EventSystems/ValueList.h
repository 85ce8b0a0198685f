// Runtime/UI/EventSystems/ValueList.h
#pragma once
// The core library's growable list of a value type, as scripts see it, worked on natively: items
// are held inline in its array, which doubles when full. Clearing keeps the storage, so a cached
// list allocates nothing once warm.
#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace OrvexEngine::EventSystems {

template <typename T>
struct ValueList {
    static_assert(std::is_trivially_copyable_v<T>, "items are copied as their bytes");
    using List = Game::ListOf<T>;

    // Null when the value type is not defined.
    static List* New() {
        Orvex::ManagedClass* klass = Game::ManagedClassFor<List*>();
        if (klass == nullptr)
            return nullptr;
        auto* list = static_cast<List*>(Orvex::ManagedHeap::NewObject(klass));
        if (list != nullptr)
            list->Construct();
        return list;
    }
    // False, nothing changed, when memory is out.
    static bool Reserve(List* list, int32_t capacity) {
        if (Orvex::ManagedArrayGetLength(list->m_Items) >= capacity)
            return true;
        Orvex::ManagedArray* grown = Orvex::ManagedHeap::NewArray(list->m_Class->GetGenericArgument(), capacity);
        if (grown == nullptr)
            return false;
        if (list->m_Size != 0)
            std::memcpy(ItemsOf(grown), ItemsOf(list->m_Items), sizeof(T) * static_cast<size_t>(list->m_Size));
        list->m_Items = grown;
        return true;
    }
    static void Add(List* list, const T& item) {
        const int32_t capacity = Orvex::ManagedArrayGetLength(list->m_Items);
        if (list->m_Size == capacity && !Reserve(list, capacity == 0 ? 4 : capacity * 2))
            return;
        ItemsOf(list->m_Items)[list->m_Size] = item;
        ++list->m_Size;
        ++list->m_Version;
    }
    // The items in use let go of what they reference; the storage stays.
    static void Clear(List* list) {
        for (T& item : Items(list))
            item = T{};
        list->m_Size = 0;
        ++list->m_Version;
    }
    static std::span<T> Items(List* list) { return {ItemsOf(list->m_Items), static_cast<size_t>(list->m_Size)}; }

private:
    static T* ItemsOf(Orvex::ManagedArray* items) {
        return static_cast<T*>(Orvex::ManagedArrayElementAddress(items, 0, sizeof(T)));
    }
};

} // namespace OrvexEngine::EventSystems
