// Runtime/UI/Core/CanvasElement.cpp
#include "Runtime/UI/Core/CanvasElement.h"

#include "OrvexEngine/Api/Object.h"

namespace OrvexEngine::UI {

// Wraps a component in a shared handle and reads its instance ID once, so equality and hashing
// never touch the component again and a queue can still find the entry after the engine object is
// gone.
CanvasElement::CanvasElement(const Operations* operations, Orvex::ManagedObject* component)
    : m_Operations(operations),
      m_Component(std::make_shared<Game::ManagedRef<Orvex::ManagedObject*>>(component)),
      m_InstanceID(Object(static_cast<Orvex::EngineObjectLayout*>(component)).GetInstanceID()) {}

void* CanvasElement::Get() const {
    return m_Component->Get();
}

bool CanvasElement::IsValidForUpdate() const {
    return static_cast<bool>(Object(static_cast<Orvex::EngineObjectLayout*>(m_Component->Get())));
}

// The pointer left Get as a managed object, so it is cast back through that type.
Orvex::ManagedString* CanvasElement::ComponentText(void* component) {
    return Object(static_cast<Orvex::EngineObjectLayout*>(static_cast<Orvex::ManagedObject*>(component)))
        .ToString();
}

} // namespace OrvexEngine::UI
