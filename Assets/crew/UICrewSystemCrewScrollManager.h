// Assets/crew/UICrewSystemCrewScrollManager.h
#pragma once
// The change screen's card list: one card a crew member the player holds of the job being
// changed, named after its number, each showing level, name, grade, portrait and the team mark,
// and sending "ShowSelectedCrewDetailInfo" with itself to the screen when clicked. It fits the
// scale of the pop-up root and says once, through onListReady, that every card is built; a card
// that cannot be built is left out with a line, so that the screen always opens.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct CrewDataManager;

struct UICrewSystemCrewScrollManager : Orvex::ScriptBehaviourLayout {
    struct OnListReady : Delegate<void()> {};

    OrvexEngine::GameObject prefCrewItem;
    CrewDataManager* crewDataMgr;
    OnListReady* onListReady;

    void Start() {}
    void Update() {}
    void Init();
    Orvex::ManagedCoroutine ShowCrewCard();
    void StretchScrollView();
    void add_onListReady(OnListReady* value) { AddHandler(onListReady, value); }
    void remove_onListReady(OnListReady* value) { RemoveHandler(onListReady, value); }

private:
    // The card of the crew number under the list; none, with a line, when the prefab lacks a part.
    OrvexEngine::GameObject MakeCard(int16_t crewNo, int32_t level);
};

} // namespace Game
