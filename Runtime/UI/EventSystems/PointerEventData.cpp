// Runtime/UI/EventSystems/PointerEventData.cpp
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Vector2.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"

#include <string>

namespace OrvexEngine::EventSystems {
namespace {

// Holds the behaviour of one pointer's record: its creation, the bookkeeping of pressed objects,
// the cameras behind its hits and a text dump. The GameObjectText overloads turn each kind of
// field into text, so ToString can write all its lines through one lambda. CameraOf serves both
// camera getters, which differ only in the raycast result they read.
std::string GameObjectText(bool value) {
    return value ? "True" : "False";
}

std::string GameObjectText(const Orvex::Vector2Layout& value) {
    return ToUTF8(Vector2(value).ToString());
}

// A game object by its name and class; an absent one is empty.
std::string GameObjectText(GameObject value) {
    return value ? ToUTF8(value.ToString()) : std::string();
}

// The call is virtual, so the raycaster's own class decides on the camera. A module that tests
// false gives an empty Camera instead of being called.
Camera CameraOf(BaseRaycaster* module) {
    return ScriptBehaviour(module) ? Game::CallVirtual<&BaseRaycaster::eventCamera>(module) : Camera();
}

} // namespace

// Returns null if the object can't be made, so callers must check. The id of -1 is only a starting
// value; PointerInputModule::GetPointerData overwrites it with the id it files the pointer under.
PointerEventData* PointerEventData::New(EventSystem* eventSystem) {
    PointerEventData* data = NewEventData<PointerEventData>(eventSystem);
    if (data == nullptr)
        return nullptr;
    data->pointerId = -1;
    data->useDragThreshold = true;
    return data;
}

void PointerEventData::pointerPress(GameObject value) {
    // Setting the same object again must not touch m_LastPress. After a press on A is cleared, the
    // last press is A; clearing a second time would otherwise replace A with nothing.
    if (m_PointerPress == value)
        return;
    m_LastPress = m_PointerPress;
    m_PointerPress = value;
}

Camera PointerEventData::enterEventCamera() {
    return CameraOf(pointerCurrentRaycast.module);
}

Camera PointerEventData::pressEventCamera() {
    return CameraOf(pointerPressRaycast.module);
}

Orvex::ManagedString* PointerEventData::ToString() {
    std::string text;
    const auto line = [&text](const char* label, const std::string& value) {
        text += label;
        text += value;
        text += '\n';
    };
    line("<b>Position</b>: ", GameObjectText(position));
    line("<b>delta</b>: ", GameObjectText(delta));
    line("<b>eligibleForClick</b>: ", GameObjectText(eligibleForClick));
    line("<b>pointerEnter</b>: ", GameObjectText(pointerEnter));
    line("<b>pointerPress</b>: ", GameObjectText(m_PointerPress));
    line("<b>lastPointerPress</b>: ", GameObjectText(m_LastPress));
    line("<b>pointerDrag</b>: ", GameObjectText(pointerDrag));
    line("<b>Use Drag Threshold</b>: ", GameObjectText(useDragThreshold));
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

} // namespace OrvexEngine::EventSystems
