// Assets/kit/PersistentSingleton.h
#pragma once
// The managers' one base: a script component of which one instance lives, kept across level loads.
// The instance slot is atomic, since socket threads read it. Awake claims the slot; a duplicate
// (another live instance holds it) has its game object destroyed instead. OnDestroy releases the
// slot if it holds this instance. Beside it, the plain manager created on first access.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <atomic>

namespace Game {

template <typename Derived, typename ParentLayout = Orvex::ScriptBehaviourLayout>
struct PersistentSingleton : ParentLayout {
    // The slot is static data, which the collector scans: the instance stays alive while it holds it.
    static inline std::atomic<Derived*> s_Instance{nullptr};

    static Derived* GetInstance() { return s_Instance.load(std::memory_order_acquire); }

    // From Awake: false for a duplicate, whose game object is then destroyed.
    bool ClaimInstance() {
        if (DestroyIfDuplicate())
            return false;
        TakeInstance();
        return true;
    }
    // The two halves of the claim, for a manager that prepares what other threads read through the
    // slot between them: true when another live instance holds the slot and this one's game
    // object goes.
    bool DestroyIfDuplicate() {
        Derived* current = GetInstance();
        if (current == Self() || !OrvexEngine::Object(current))
            return false;
        OrvexEngine::Object::Destroy(Script().gameObject());
        return true;
    }
    void TakeInstance() {
        s_Instance.store(Self(), std::memory_order_release);
        OrvexEngine::Object::DontDestroyOnLoad(Script().gameObject());
    }
    // Empties the slot whoever holds it.
    static void ClearInstance() { s_Instance.store(nullptr, std::memory_order_release); }
    // From OnDestroy: true when this instance held the slot.
    bool ReleaseInstance() {
        Derived* self = Self();
        return s_Instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }

    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }

private:
    Derived* Self() { return static_cast<Derived*>(this); }
};

// A plain manager, created on first access as a managed object of its defined class: Derived is a
// layout some DefineClass recorded, with an optional Construct() run once.
template <typename Derived>
struct Singleton : Orvex::ManagedObject {
    static inline std::atomic<Derived*> s_Instance{nullptr};

    // Null when the class is not defined yet or memory is out.
    static Derived* GetInstance() {
        if (Derived* existing = s_Instance.load(std::memory_order_acquire))
            return existing;
        Orvex::ManagedClass* klass = Orvex::ManagedTypeArgument<Derived>::s_Class;
        auto* made = klass != nullptr ? static_cast<Derived*>(Orvex::ManagedHeap::NewObject(klass)) : nullptr;
        if (made == nullptr)
            return nullptr;
        if constexpr (requires { made->Construct(); })
            made->Construct();
        Derived* expected = nullptr;
        // Two first accesses at once: the first stored wins, the other object is left to the collector.
        return s_Instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel) ? made
                                                                                             : expected;
    }
    // Drops the instance; the next access makes a new one.
    static void ReleaseInstance() { s_Instance.store(nullptr, std::memory_order_release); }
};

} // namespace Game
