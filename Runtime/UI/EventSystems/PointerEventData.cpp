// Runtime/UI/EventSystems/PointerEventData.cpp
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::EventSystems {

PointerEventData* PointerEventData::New(Orvex::ManagedObject* eventSystem) {
    PointerEventData* data = NewEventData<PointerEventData>(eventSystem);
    if (data == nullptr)
        return nullptr;
    data->pointerId = -1;
    data->useDragThreshold = true;
    return data;
}

void PointerEventData::pointerPress(GameObject value) {
    if (m_PointerPress == value)
        return;
    m_LastPress = m_PointerPress;
    m_PointerPress = value;
}

} // namespace OrvexEngine::EventSystems
