// Assets/lobby/AchieveScrollList.h
#pragma once
// The achievement screen's list, on the grid below its scroll view: one entry per achievement of
// the chosen category, in table order, each with its step emblem, description, progress, reward
// and state, and a claim button on the claimable ones. Each build replaces the last and ends with
// scrollListComplete, which opens the screen's input.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <string>

namespace Game {

struct ScrollListComplete : Delegate<void()> {};

struct AchieveScrollList : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    Orvex::ColorLayout m_cl_1;
    Orvex::ColorLayout m_cl_4;
    float ratioScaleX;
    float ratioScaleY;
    ScrollListComplete* scrollListComplete;

    void Construct();
    void InitInstance();
    void ShowAchieveScrollList(const AchieveInfoList& list);
    void RemoveScrollList();
    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    // The entry's description: its number's text, formatted with its threshold.
    static std::string DescText(int32_t achieveNo, int32_t threshold);
    // A count with thousands separators.
    static std::string CountText(int32_t count);
    // Progress as a whole percentage, truncated; 0 for a threshold that is not above 0.
    static int32_t Percentage(int32_t count, int32_t threshold);

private:
    void PlaceList();
    void ShowEntry(const OrvexEngine::GameObject& entry, const brask::protocol::player_achieve_info& info);
};

} // namespace Game
