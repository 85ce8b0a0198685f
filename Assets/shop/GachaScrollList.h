// Assets/shop/GachaScrollList.h
#pragma once
// The gacha screen's paged lists on a grid below a scroll view: the catalogue of a draw's cars in
// pages of twelve slots and the card coin shop in pages of eight, built from one page prefab. Each
// build replaces the last and ends with scrollListComplete; icons load from the car icon bundle
// in the background.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/ui_common/ScrollListFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct GarageDataManager;
struct UITexture;

struct GachaScrollList : Orvex::ScriptBehaviourLayout {
    struct ScrollListComplete : Delegate<void()> {};

    static constexpr int32_t CatalogueScrollGroupNum = 12;
    static constexpr int32_t CoinshopScrollGroupNum = 8;

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    // Taken on first use, dropped when a list goes.
    static inline GarageDataManager* garageDataManager = nullptr;
    float ratioScaleX;
    float ratioScaleY;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    ScrollListComplete* scrollListComplete;

    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    void InitInstance();
    void ShowGachaCatalogueScrollList(const std::vector<int16_t>& list);
    void ShowGachaCoinShopScrollList(const CoinShopInfoDic& coinShopInfoDic);
    void RemoveScrollList();
    Orvex::ManagedCoroutine LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    void SetNewIcon();
    void OnDestroy();

    // The steps both builds share.
    using Frame = ScrollListFrame::Frame;
    void BeginList(int32_t entries, const Frame& frame);
    // The number of pages that holds the entries, at least one.
    static int32_t PageCount(int32_t entries, int32_t slotsPerPage);
    OrvexEngine::GameObject AddPage();
    void EndList();
    void StartIconLoad(UITexture* icon, int32_t cardNo);
};

} // namespace Game
