// Assets/kit/HeldBehaviour.h
#pragma once
// A behaviour that a waiting closure (a network answer's, a timer's) keeps. Such a closure lives in
// native memory, which the collector never scans: a bare wrapper there would let a behaviour destroyed
// meanwhile be collected and its memory handed to another object before the closure runs on it.
// Copies share one handle the collector sees, so the behaviour stays a destroyed wrapper until the
// last copy goes. Not for a delegate's closure, which the collector scans: there a handle would keep
// the delegate's own behaviour alive for ever.
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <memory>

namespace Game {

class HeldBehaviour {
public:
    explicit HeldBehaviour(Orvex::ScriptBehaviourLayout* layout)
        : m_Ref(std::make_shared<ManagedRef<OrvexEngine::ScriptBehaviour>>(OrvexEngine::ScriptBehaviour(layout))) {}

    OrvexEngine::ScriptBehaviour Get() const { return m_Ref->Get(); }
    operator OrvexEngine::ScriptBehaviour() const { return Get(); }
    // The script's "if (behaviour)": false once the behaviour was destroyed.
    explicit operator bool() const { return static_cast<bool>(Get()); }
    Orvex::EngineObjectLayout* GetLayout() const { return Get().GetLayout(); }

private:
    std::shared_ptr<ManagedRef<OrvexEngine::ScriptBehaviour>> m_Ref;
};

} // namespace Game
