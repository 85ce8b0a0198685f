/*
 * Makes a component that reports a chosen class ID and attaches it to a game object.
 */
#include "Runtime/ObjectModel/Tests/StandInComponent.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

StandInComponent* AttachStandIn(GameObject& gameObject, int32_t classID) {
    StandInComponent* standIn =
        static_cast<StandInComponent*>(ProduceObject<StandInComponent>(kMemBaseObject, kCreateObjectDefault));
    // Set before attaching, so GetClassID already answers classID when AttachComponent receives
    // the component.
    standIn->m_ClassID = classID;
    Object::AllocateNextInstanceID(standIn);
    gameObject.AttachComponent(*standIn);
    return standIn;
}

} // namespace Orvex
