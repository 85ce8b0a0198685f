// Assets/kit/SceneSingleton.h
#pragma once
// The slot of a manager that lives in its scene: the first instance to claim it holds it while it
// lives, and a later one in the same scene leaves it unchanged; the holder's OnDestroy empties it,
// a destroyed holder counts as none, and nothing here keeps the holder across a load, so the next
// scene's first instance takes the slot. Managers kept across loads take PersistentSingleton.
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

template <typename Derived, typename ParentLayout = Orvex::ScriptBehaviourLayout>
struct SceneSingleton : ParentLayout {
    // The slot is static data, which the collector scans: the instance stays alive while it holds it.
    static inline Derived* s_Instance = nullptr;

    // Null before a claim and once the holder is destroyed.
    static Derived* GetInstance() { return OrvexEngine::Object(s_Instance) ? s_Instance : nullptr; }

    // From the message the manager claims in: true when this instance now holds the slot.
    bool ClaimInstance() {
        if (GetInstance() != nullptr && s_Instance != Self())
            return false;
        s_Instance = Self();
        return true;
    }
    // From OnDestroy: empties the slot only when it holds this instance.
    void ReleaseInstance() {
        if (s_Instance == Self())
            s_Instance = nullptr;
    }
    // Empties the slot whoever holds it.
    static void ClearInstance() { s_Instance = nullptr; }

private:
    Derived* Self() { return static_cast<Derived*>(this); }
};

} // namespace Game
