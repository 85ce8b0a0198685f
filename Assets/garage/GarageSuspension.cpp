// Assets/garage/GarageSuspension.cpp
// The gacha over the garage: the garage stays alive, hidden and unsubscribed, under the gacha
// screen, and comes back with its handlers and the view of the state it kept.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"

namespace Game {
namespace {

constexpr int32_t kResumeTutorialIndex = 127;

} // namespace

// The tutorial's gate is tested before the lock is taken: a tap the tutorial refuses leaves the
// screen usable.
void GarageUIManager::OpenGachaView() {
    const int32_t tutorial = TutorialStep();
    if (!mIsEnableKey || (tutorial != 0 && !mIsTutorialEnableKey))
        return;
    mIsEnableKey = false;
    if (tutorial == 1) {
        mIsTutorialEnableKey = false;
        VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::BASIC);
    }
    RemoveAllDelegate();
    Game::StartCoroutine<&GarageUIManager::SuspendUI>(*this);
}

Orvex::ManagedCoroutine GarageUIManager::SuspendUI() {
    GarageDataManager::isCollectionFromGarage = true;
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(Orvex::ManagedStringFromUTF8("UIGacha"), Orvex::ManagedStringFromUTF8("Gacha"),
                                             Script().gameObject(), nullptr, nullptr, false, nullptr));
}

void GarageUIManager::SuspendView() {
    mIsEnableKey = false;
    GarageWidgets::Show(Script().gameObject(), false);
}

void GarageUIManager::ResumeView() {
    GarageDataManager::isCollectionFromGarage = false;
    GarageWidgets::Show(Script().gameObject(), true);
    if (atlasGarageV2 != nullptr && !atlasGarageV2->spriteMaterial.mainTexture())
        Game::StartCoroutine<&GarageUIManager::LoadResumeAtlas>(*this);
    else
        ResumeDetailView();
}

void GarageUIManager::ResumeCardGrid() {
    mIsNewCard = false;
    const std::vector<int16_t> cards = garageDataManager->GetPlayerCardList(cardFilterList.Get(), cardSpecList.Get());
    if (m_onCardScrollListComplete == nullptr)
        m_onCardScrollListComplete =
            MakeDelegate<GarageScrollList::ScrollListComplete>(this, &GarageUIManager::CardScrollListComplete);
    playerCardScrollList->remove_scrollListComplete(m_onCardScrollListComplete);
    playerCardScrollList->add_scrollListComplete(m_onCardScrollListComplete);
    playerCardScrollList->ShowCardScrollList(cards, mSelectCardCountDic.Get());
    mIsEnableKey = true;
}

// The card grid complete: in the card list the remembered card, while still held and listed, is
// marked and priced again, else forgotten; every state shows it and gives input back.
void GarageUIManager::CardScrollListComplete() {
    if (playerCardScrollList != nullptr)
        playerCardScrollList->remove_scrollListComplete(m_onCardScrollListComplete);
    if (mGarageState == STATE_GARAGE_CARD_LIST) {
        mCost = 0;
        GarageWidgets::SetLabel(labelSellCardCost, GarageTexts::Thousands(0));
        const auto cardNo = static_cast<int16_t>(mSelectCardNo);
        if (cardNo != 0 && garageDataManager->GetCardCount(cardNo) >= 1 && playerCardScrollList != nullptr &&
            playerCardScrollList->AttachCardItem(cardNo, mIsNewCard)) {
            mIsEnableKey = true;
            SelectCardItem(mSelectCardNo);
        } else {
            mSelectCardNo = 0;
        }
    }
    ShowCarInfo(static_cast<int16_t>(mSelectCardNo));
    mIsEnableKey = true;
}

void GarageUIManager::ResumeDetailView() {
    AddAllDelegate();
    switch (mGarageState) {
    case STATE_GARAGE_COMPOUND_DETAIL:
        mIsEnableKey = true;
        SelectCompoundCardList();
        break;
    case STATE_GARAGE_TUNING:
        mIsEnableKey = true;
        break;
    case STATE_GARAGE_TUNING_DETAIL:
    case STATE_GARAGE_CARD_LIST:
        ResumeCardGrid();
        break;
    default:
        ResetList();
        break;
    }
    if (TutorialStep() == 1) {
        mIsEnableKey = true;
        ShowTutorialOverlay(kResumeTutorialIndex);
    }
}

} // namespace Game
