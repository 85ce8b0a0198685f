// Assets/league_cup/CupClassScrollItemTriger.cpp
#include "Assets/league_cup/CupClassScrollItemTriger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Holds the plain values of one cup class item and can take them over from another item of the
// same type. Construct gives the name an empty managed string in place of null, and
// CopyTriggerValue overwrites the sixteen fields from its argument. The registration exposes the
// same fields by name, so a new field belongs in the struct, the copy and the registration alike.
void CupClassScrollItemTriger::Construct() {
    m_className = Orvex::ManagedStringFromUTF8("");
}

// The argument is the source: values flow from target into this item, and target is left
// unchanged. A null source keeps the present values.
void CupClassScrollItemTriger::CopyTriggerValue(CupClassScrollItemTriger* target) {
    if (target == nullptr)
        return;
    // Only the pointer is copied, so both items then refer to the same managed string.
    m_className = target->m_className;
    m_classNum = target->m_classNum;
    m_cupNum = target->m_cupNum;
    m_classCost = target->m_classCost;
    m_classCostType = target->m_classCostType;
    m_classRewardType = target->m_classRewardType;
    m_classChance = target->m_classChance;
    m_remainChance = target->m_remainChance;
    m_classCloseTime = target->m_classCloseTime;
    m_limitCarGrade = target->m_limitCarGrade;
    m_state = target->m_state;
    m_historyNum = target->m_historyNum;
    m_joinLimitLevel = target->m_joinLimitLevel;
    m_retryItemType = target->m_retryItemType;
    m_retryItemCnt = target->m_retryItemCnt;
    m_retryCnt = target->m_retryCnt;
}

ORVEX_SCRIPT_CLASS(CupClassScrollItemTriger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CupClassScrollItemTriger")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(m_className)
        ORVEX_FIELD(m_classNum)
        ORVEX_FIELD(m_cupNum)
        ORVEX_FIELD(m_classCost)
        ORVEX_FIELD(m_classCostType)
        ORVEX_FIELD(m_classRewardType)
        ORVEX_FIELD(m_classChance)
        ORVEX_FIELD(m_remainChance)
        ORVEX_FIELD(m_classCloseTime)
        ORVEX_FIELD(m_limitCarGrade)
        ORVEX_FIELD(m_state)
        ORVEX_FIELD(m_historyNum)
        ORVEX_FIELD(m_joinLimitLevel)
        ORVEX_FIELD(m_retryItemType)
        ORVEX_FIELD(m_retryItemCnt)
        ORVEX_FIELD(m_retryCnt)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(Update)
        ORVEX_METHOD(CopyTriggerValue);
}

} // namespace Game
