// Assets/missions/UISpecialMissionScrollList.h
#pragma once
// The special-mission screen's list, on the scroll view's "Grid": one entry per mission of the
// table, each filled (thumbnails and all) before the next is made; it reports once when the last
// is done, scrolls only past three entries, and plays the clear animation of the mission just
// completed.
#include "Assets/kit/Delegate.h"
#include "Assets/missions/OnListReady.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct UISpecialMissionScrollList : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject prefScrollItem;
    OrvexEngine::GameObject goCamera;
    OnListReady* onListReady;

    void Start() {}
    void Update() {}

    void ShowSpecialMissionList();
    Orvex::ManagedCoroutine showMissionList();
    void StretchScrollView();
    void StartClearAnimation();
    void add_onListReady(OnListReady* value) { AddHandler(onListReady, value); }
    void remove_onListReady(OnListReady* value) { RemoveHandler(onListReady, value); }
};

} // namespace Game
