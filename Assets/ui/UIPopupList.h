// Assets/ui/UIPopupList.h
#pragma once
// A choice of one text among its items: setting the value (to a different text, not null) runs the
// change list, with `current` naming the list while it runs.
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIPopupList : Orvex::ScriptBehaviourLayout {
    ListOf<Orvex::ManagedString*>* items;
    EventDelegate::List* onChange;
    Orvex::ManagedString* m_Value;

    static inline UIPopupList* current = nullptr;

    Orvex::ManagedString* get_value() { return m_Value; }
    void set_value(Orvex::ManagedString* value);
    void AddItem(Orvex::ManagedString* item);
    void ClearItems();
};

} // namespace Game
