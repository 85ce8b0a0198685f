// Runtime/UI/EventSystems/RaycastResultList.cpp
#include "Runtime/UI/EventSystems/RaycastResultList.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstring>

namespace OrvexEngine::EventSystems {
namespace {

// Makes, fills, empties and views the managed list of hits directly through its item array, size
// and version. ItemsOf gives the array's storage as plain values, of which the first m_Size are in
// use.
RaycastResult* ItemsOf(Orvex::ManagedArray* items) {
    return static_cast<RaycastResult*>(Orvex::ManagedArrayElementAddress(items, 0, sizeof(RaycastResult)));
}

} // namespace

RaycastResultList* RaycastResults::New() {
    Orvex::ManagedClass* klass = Game::ManagedClassFor<RaycastResultList*>();
    if (klass == nullptr)
        return nullptr;
    auto* list = static_cast<RaycastResultList*>(Orvex::ManagedHeap::NewObject(klass));
    if (list != nullptr)
        list->Construct();
    return list;
}

void RaycastResults::Add(RaycastResultList* list, const RaycastResult& result) {
    const int32_t capacity = Orvex::ManagedArrayGetLength(list->m_Items);
    if (list->m_Size == capacity) {
        Orvex::ManagedArray* grown =
            Orvex::ManagedHeap::NewArray(list->m_Class->GetGenericArgument(), capacity == 0 ? 4 : capacity * 2);
        if (grown == nullptr)
            return;
        if (list->m_Size != 0)
            std::memcpy(ItemsOf(grown), ItemsOf(list->m_Items), sizeof(RaycastResult) * size_t(list->m_Size));
        list->m_Items = grown;
    }
    ItemsOf(list->m_Items)[list->m_Size] = result;
    ++list->m_Size;
    ++list->m_Version;
}

void RaycastResults::Clear(RaycastResultList* list) {
    // Goes before the size is zeroed, since Items spans only m_Size elements. Blanking the slots
    // drops their object and module references.
    for (RaycastResult& result : Items(list))
        result = RaycastResult{};
    list->m_Size = 0;
    ++list->m_Version;
}

std::span<RaycastResult> RaycastResults::Items(RaycastResultList* list) {
    // The span points into the current array; after an Add that grows the list it still shows the
    // old one.
    return {ItemsOf(list->m_Items), static_cast<size_t>(list->m_Size)};
}

} // namespace OrvexEngine::EventSystems
