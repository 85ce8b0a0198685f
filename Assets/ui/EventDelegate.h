// Assets/ui/EventDelegate.h
#pragma once
// One entry of a control's event list: a callback, or a target component and the name of its
// parameterless method. Lists are the components' List<EventDelegate> fields, made on the first
// add; adding what a list already holds adds nothing, and a one-shot entry leaves the list as it
// runs, so a handler added again on every play runs once a play.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct EventDelegate : Orvex::ManagedObject {
    struct Callback : Delegate<void()> {};
    using List = ListOf<EventDelegate*>;

    OrvexEngine::ScriptBehaviour target;
    Orvex::ManagedString* methodName;
    bool oneShot;
    Callback* m_Callback;

    // The entry that now holds the callback: the one already in the list, or a new one.
    static EventDelegate* Add(List*& list, Callback* callback, bool oneShot = false);
    static EventDelegate* Add(List*& list, OrvexEngine::ScriptBehaviour target, const char* methodName,
                              bool oneShot = false);
    // A new entry calling the method of a target the caller knows is alive, the list's first: for
    // content being written, where the scripts' liveness and equality checks have no engine to ask.
    static EventDelegate* AddStored(List*& list, OrvexEngine::ScriptBehaviour target, const char* methodName);
    // The list with the callback as its only entry.
    static void Set(List*& list, Callback* callback);
    static bool Remove(List* list, Callback* callback);
    // Runs the entries in order; a one-shot entry is taken out before it runs, so that a handler
    // may add itself again.
    static void Execute(List* list);
    static int32_t Count(List* list);

    void Execute();
    bool Holds(const Callback* callback) const;
};

} // namespace Game
