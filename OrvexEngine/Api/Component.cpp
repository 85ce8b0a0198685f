// OrvexEngine/Api/Component.cpp
#include "OrvexEngine/Api/Component.h"

#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

namespace OrvexEngine {

GameObject Component::gameObject() const {
    return GameObject(Queries().GetGameObject());
}

Transform Component::transform() const {
    return Transform(Members().GetShortcut<Orvex::kTransformShortcut>());
}

// Through the game object, which must exist, as the script call's.
Orvex::ManagedArray* Component::ComponentsInChildren(Orvex::ManagedObject* type, Orvex::ManagedClass* klass,
                                                     bool includeInactive) const {
    auto& members = static_cast<Orvex::GameObjectLayout&>(Require(gameObject().GetLayout()));
    return Orvex::GenericQueries::CastToArrayOf(
        members.GetComponentsInternal(type, true, true, includeInactive, false), klass);
}

} // namespace OrvexEngine
