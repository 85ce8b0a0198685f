// Runtime/UI/EventSystems/EventSystem.h
#pragma once
// A scene's one working event system: each frame it lets its input modules refresh, picks the one
// that processes input and runs it; it owns the current selection and casts screen points through
// every enabled raycaster into hits ordered nearest-first.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct BaseEventData;
struct BaseInputModule;
struct PointerEventData;

struct EventSystem : UIBehaviour {
    GameObject m_FirstSelected;
    bool m_sendNavigationEvents;
    int32_t m_DragThreshold;
    Game::ListOf<BaseInputModule*>* m_SystemInputModules;
    BaseInputModule* m_CurrentInputModule;
    GameObject m_CurrentSelected;
    bool m_SelectionGuard;
    BaseEventData* m_DummyData;

    // Absent until an event system is enabled while none is current; a destroyed one reads absent.
    static EventSystem* current();
    static void current(EventSystem* value);
    // Forgets the current event system, so tests start without one.
    static void Reset();
    // Negative when lhs comes first: higher camera depth, priorities, sorting layer, order and
    // depth win, then the nearer and the earlier hit.
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    void Construct();
    bool sendNavigationEvents() { return m_sendNavigationEvents; }
    void sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t pixelDragThreshold() { return m_DragThreshold; }
    void pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* currentInputModule() { return m_CurrentInputModule; }
    GameObject firstSelectedGameObject() { return m_FirstSelected; }
    void firstSelectedGameObject(GameObject value) { m_FirstSelected = value; }
    GameObject currentSelectedGameObject() { return m_CurrentSelected; }
    bool alreadySelecting() { return m_SelectionGuard; }
    // No longer tracked: always none.
    GameObject lastSelectedGameObject() { return GameObject(); }

    void UpdateModules();
    void SetSelectedGameObject(GameObject selected, BaseEventData* pointer);
    // With the event system's own event data, made on first use.
    void SetSelectedGameObject(GameObject selected);
    void RaycastAll(PointerEventData* eventData, RaycastResultList* raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);
    Orvex::ManagedString* ToString();
    void OnEnable();
    void OnDisable();
    void Update();

private:
    void TickModules();
    void ChangeEventModule(BaseInputModule* module);
};

void DefineEventSystem(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
