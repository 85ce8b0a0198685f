// Assets/ui/EventDelegate.cpp
#include "Assets/ui/EventDelegate.h"

#include "Assets/ui/UIList.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstring>
#include <string>

namespace Game {
namespace {

int32_t IndexOfDelegate(EventDelegate::List* list, const EventDelegate* entry) {
    for (int32_t index = 0; index < UIList::Count(list); ++index)
        if (UIList::At(list, index) == entry)
            return index;
    return -1;
}

// Two delegates of one pair each call the same code on the same state: the same method, and the
// same target or closures with the same captures.
bool SameDelegatePair(const Orvex::ManagedDelegate* a, const Orvex::ManagedDelegate* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->m_Method != b->m_Method)
        return false;
    if (a->m_Target == b->m_Target)
        return true;
    if (a->m_Target == nullptr || b->m_Target == nullptr || a->m_Target->m_Class != b->m_Target->m_Class ||
        a->m_Target->m_Class != GetClosureClass())
        return false;
    return std::memcmp(Orvex::ManagedObjectGetData(a->m_Target), Orvex::ManagedObjectGetData(b->m_Target),
                       kMaxClosureBytes) == 0;
}

EventDelegate* NewDelegateEntry() {
    auto* entry =
        static_cast<EventDelegate*>(Orvex::ManagedHeap::NewObject(ManagedClassFor<EventDelegate*>()));
    return entry;
}

} // namespace

EventDelegate* EventDelegate::Add(List*& list, Callback* callback, bool oneShot) {
    if (callback == nullptr)
        return nullptr;
    for (int32_t index = 0; index < Count(list); ++index) {
        EventDelegate* entry = UIList::At(list, index);
        if (entry != nullptr && entry->Holds(callback))
            return entry;
    }
    EventDelegate* entry = NewDelegateEntry();
    entry->m_Callback = callback;
    entry->oneShot = oneShot;
    UIList::Add(list, entry);
    return entry;
}

EventDelegate* EventDelegate::Add(List*& list, OrvexEngine::ScriptBehaviour target, const char* methodName,
                                  bool oneShot) {
    if (!target || methodName == nullptr)
        return nullptr;
    for (int32_t index = 0; index < Count(list); ++index) {
        EventDelegate* entry = UIList::At(list, index);
        if (entry != nullptr && entry->m_Callback == nullptr && entry->target == target &&
            Orvex::ManagedStringToUTF8(entry->methodName) == methodName)
            return entry;
    }
    EventDelegate* entry = AddStored(list, target, methodName);
    entry->oneShot = oneShot;
    return entry;
}

EventDelegate* EventDelegate::AddStored(List*& list, OrvexEngine::ScriptBehaviour target, const char* methodName) {
    EventDelegate* entry = NewDelegateEntry();
    entry->target = target;
    entry->methodName = Orvex::ManagedStringFromUTF8(methodName);
    entry->oneShot = false;
    UIList::Add(list, entry);
    return entry;
}

void EventDelegate::Set(List*& list, Callback* callback) {
    UIList::Clear(list);
    Add(list, callback);
}

bool EventDelegate::Remove(List* list, Callback* callback) {
    for (int32_t index = 0; index < Count(list); ++index) {
        EventDelegate* entry = UIList::At(list, index);
        if (entry != nullptr && entry->Holds(callback)) {
            UIList::RemoveAt(list, index);
            return true;
        }
    }
    return false;
}

void EventDelegate::Execute(List* list) {
    const int32_t count = Count(list);
    if (count == 0)
        return;
    // A managed copy, so that entries a handler takes out stay reachable while the pass runs.
    auto* snapshot = static_cast<ArrayOf<EventDelegate*>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<EventDelegate*>(), count));
    for (int32_t index = 0; index < count; ++index)
        snapshot->begin()[index] = UIList::At(list, index);
    for (EventDelegate* entry : *snapshot) {
        const int32_t index = IndexOfDelegate(list, entry);
        if (index < 0 || entry == nullptr)
            continue;
        if (entry->oneShot)
            UIList::RemoveAt(list, index);
        entry->Execute();
    }
}

void EventDelegate::Execute() {
    if (m_Callback != nullptr) {
        m_Callback->Invoke();
        return;
    }
    if (!target || methodName == nullptr)
        return;
    const std::string name = Orvex::ManagedStringToUTF8(methodName);
    Orvex::ManagedObject* self = target.ToManagedObject();
    const Orvex::ManagedMethod* method = self->m_Class->FindMethod(name.c_str(), 0, 0);
    if (method == nullptr)
        return;
    Orvex::ManagedObject* exception = nullptr;
    method->Invoke(self, nullptr, &exception);
    if (exception != nullptr)
        Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
}

int32_t EventDelegate::Count(List* list) {
    return UIList::Count(list);
}

bool EventDelegate::Holds(const Callback* callback) const {
    return m_Callback != nullptr && SameDelegatePair(m_Callback, callback);
}

} // namespace Game
