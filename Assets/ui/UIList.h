// Assets/ui/UIList.h
#pragma once
// The kit's List<T> fields seen from C++: made on the first add, grown by doubling, the slots past
// the count cleared so that the collector lets go of what was taken out.
#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstdint>

namespace Game {

class UIList {
public:
    template <typename T>
    static int32_t Count(ListOf<T>* list) {
        return list != nullptr ? list->m_Size : 0;
    }
    // The index must be below the count.
    template <typename T>
    static T& At(ListOf<T>* list, int32_t index) {
        return static_cast<ArrayOf<T>*>(list->m_Items)->begin()[index];
    }
    template <typename T>
    static ListOf<T>* New() {
        auto* list = static_cast<ListOf<T>*>(Orvex::ManagedHeap::NewObject(ManagedClassFor<ListOf<T>*>()));
        list->Construct();
        return list;
    }
    template <typename T>
    static void Add(ListOf<T>*& list, T item) {
        if (list == nullptr)
            list = New<T>();
        auto* items = static_cast<ArrayOf<T>*>(list->m_Items);
        const int32_t capacity = Orvex::ManagedArrayGetLength(items);
        if (list->m_Size == capacity) {
            auto* grown = static_cast<ArrayOf<T>*>(
                Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), capacity > 0 ? capacity * 2 : 4));
            for (int32_t index = 0; index < list->m_Size; ++index)
                grown->begin()[index] = items->begin()[index];
            list->m_Items = grown;
        }
        At(list, list->m_Size++) = item;
        ++list->m_Version;
    }
    template <typename T>
    static void RemoveAt(ListOf<T>* list, int32_t index) {
        for (int32_t at = index; at + 1 < list->m_Size; ++at)
            At(list, at) = At(list, at + 1);
        At(list, --list->m_Size) = T();
        ++list->m_Version;
    }
    template <typename T>
    static void Clear(ListOf<T>* list) {
        while (Count(list) > 0)
            RemoveAt(list, list->m_Size - 1);
    }
};

} // namespace Game
