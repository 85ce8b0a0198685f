// Assets/garage/CollectionScrollList.h
#pragma once
// The car collection's paged grid on the "Grid" below its scroll view: pages of twelve car cards
// built from one prefab, each with its icon, grade, name, and for a collected car its wing, level
// and over-limit marks, the others dimmed. A build replaces the last and raises scrollListComplete
// once every car icon of it has come, whether at its end or with the last icon.
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct UITexture;

struct CollectionScrollList : Orvex::ScriptBehaviourLayout {
    struct ScrollListComplete : Delegate<void()> {};

    // Cards per page.
    static constexpr int32_t CollectionScrollGroupNum = 12;
    static inline GarageDataManager* garageDataManager = nullptr;

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    float ratioScaleX;
    float ratioScaleY;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    ScrollListComplete* scrollListComplete;
    // Set once a build has laid out every page: from then on the last icon raises completion.
    bool m_isBuilt;

    void InitInstance();
    void OnDestroy();
    void ShowCarCollectionScrollList(const OrderedMap<int16_t, int32_t>& carDic);
    void RemoveScrollList();
    void AttachCarItemFromGacha(int32_t carNo);
    Orvex::ManagedCoroutine LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    // The least number of pages that holds the cars, at least one.
    static int32_t PageCount(int32_t cars);

private:
    void PlaceList();
    void ShowCard(const OrvexEngine::GameObject& card, int16_t carNo, int32_t state);
    void ShowOwnedCard(const OrvexEngine::GameObject& card, int16_t carNo);
};

} // namespace Game
