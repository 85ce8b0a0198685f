// Assets/missions/PracticeMapListScrollView.h
#pragma once
// A practice list's grid: rows of four tracks from the track pool, of one road type and weather,
// forward and without hurdles, each filled after its thumbnail before the next; it reports once
// when the list is complete and scrolls only past fifteen tracks.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ReadyToShow : Delegate<void()> {};

struct PracticeMapListScrollView : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_mapListItem;
    ReadyToShow* readyToShow;

    void Start() { StretchScrollView(); }
    void Update() {}

    Orvex::ManagedCoroutine ShowMapItems(int32_t roadType, int32_t weatherType);
    void StretchScrollView();
    void add_readyToShow(ReadyToShow* value) { AddHandler(readyToShow, value); }
    void remove_readyToShow(ReadyToShow* value) { RemoveHandler(readyToShow, value); }
};

} // namespace Game
