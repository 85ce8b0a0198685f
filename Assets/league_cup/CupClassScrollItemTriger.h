// Assets/league_cup/CupClassScrollItemTriger.h
#pragma once
// The values of one cup class item: its class, cup, costs, chances, close time and state, which the
// cup screens read from the touched item and copy into the header clone.
#include "Assets/kit/ScriptClass.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct CupClassScrollItemTriger : Orvex::ScriptBehaviourLayout {
    enum classState : int32_t { LOCKED = 0, NOT_JOINED = 1, JOINED = 2 };

    Orvex::ManagedString* m_className;
    int32_t m_classNum;
    int32_t m_cupNum;
    int32_t m_classCost;
    int32_t m_classCostType;
    int32_t m_classRewardType;
    int32_t m_classChance;
    int32_t m_remainChance;
    int32_t m_classCloseTime;
    int32_t m_limitCarGrade;
    int32_t m_state;
    int32_t m_historyNum;
    int32_t m_joinLimitLevel;
    int32_t m_retryItemType;
    int32_t m_retryItemCnt;
    int32_t m_retryCnt;

    void Construct();
    void Start() {}
    void Update() {}
    void CopyTriggerValue(CupClassScrollItemTriger* target);
};

} // namespace Game
