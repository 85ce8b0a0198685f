// Assets/shop/GachaDataManager.h
#pragma once
// The card draw's and the card coin shop's server requests: the table of draws, a draw, making a
// car from a card, breaking a car's level limit, and the coin shop's table and purchases. Answers
// that succeed update the data store first; the draw and car requests then report through five
// events, the coin-shop requests through the caller's callback. Beside them the filtered catalogue
// of a draw, which asks no server. A plain manager, made on first access and never replaced; it
// also answers the start-up's coin-shop step and the result screens' coin-shop reads.
#include "Assets/data/DataStore.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brask::protocol {
class gc_ls_game_gacha_table_ans;
class gc_ls_player_car_limit_ans;
class gc_ls_player_car_make_ans;
class gc_ls_player_gacha_run_ans;
class player_card_coin_shop_info;
} // namespace brask::protocol

namespace Game {

struct DataManager;

using CoinShopInfoDic = OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_card_coin_shop_info>>;

// The coin shop of the last successful answer; absent before the first.
struct GachaDataState {
    std::shared_ptr<CoinShopInfoDic> mCoinShopInfoDic;
};

struct GachaDataManager : Singleton<GachaDataManager> {
    // The cards of a sequence draw: card number to its count, in the answer's order, as a script value.
    struct SequenceDic : NativeBoxOf<ValueMap> {};

    struct GachaListSuccess : Delegate<void()> {};
    struct GachaResultSuccess : Delegate<void(int32_t result, int32_t cardNo, int32_t luckyPoint, SequenceDic*)> {};
    struct BuildCardSuccess : Delegate<void()> {};
    struct OverLimitResultSuccess : Delegate<void(bool isUseUniqueCard)> {};
    struct ErrorResult : Delegate<void(int32_t errorCode)> {};

    using CoinShopComplete = std::function<void(int32_t result)>;
    using CoinShopBuyComplete = std::function<void(int32_t result, int32_t cardNo)>;

    // A coin-shop card the player may buy and has not gained yet is on offer.
    static inline bool isNewCoinShop = false;

    DataManager* dataMan;
    bool mIsUniqueCard;
    int32_t oldCarMaxLevel;
    NativeHandle<GachaDataState> m_State;
    // The card whose coin-shop slot shows the new mark; the gacha screen clears it.
    int32_t isCoinShopNeedNewBtn;
    GachaListSuccess* gachaListSuccess;
    GachaResultSuccess* gachaResultSuccess;
    BuildCardSuccess* buildCardSuccess;
    OverLimitResultSuccess* overLimitResultSuccess;
    ErrorResult* errorResult;

    static GachaDataManager* get_instance() { return GetInstance(); }
    void Construct();
    void Finalize() { m_State.Release(); }
    // Fills the start-up's coin-shop door and the result screens' coin-shop door.
    static void InstallDoor();

    void add_gachaListSuccess(GachaListSuccess* value) { AddHandler(gachaListSuccess, value); }
    void remove_gachaListSuccess(GachaListSuccess* value) { RemoveHandler(gachaListSuccess, value); }
    void add_gachaResultSuccess(GachaResultSuccess* value) { AddHandler(gachaResultSuccess, value); }
    void remove_gachaResultSuccess(GachaResultSuccess* value) { RemoveHandler(gachaResultSuccess, value); }
    void add_buildCardSuccess(BuildCardSuccess* value) { AddHandler(buildCardSuccess, value); }
    void remove_buildCardSuccess(BuildCardSuccess* value) { RemoveHandler(buildCardSuccess, value); }
    void add_overLimitResultSuccess(OverLimitResultSuccess* value) { AddHandler(overLimitResultSuccess, value); }
    void remove_overLimitResultSuccess(OverLimitResultSuccess* value) {
        RemoveHandler(overLimitResultSuccess, value);
    }
    void add_errorResult(ErrorResult* value) { AddHandler(errorResult, value); }
    void remove_errorResult(ErrorResult* value) { RemoveHandler(errorResult, value); }

    void RequestGachaList();
    // The catalogue of a draw's cards, in their order: the grades of filterList, the road specs of
    // specList (1 to 4), and for brandIndex 3 or 4 the draw's brand only.
    static std::vector<int16_t> GetCarList(const std::vector<int16_t>& carNoArray, const std::vector<int32_t>& filterList,
                                           const std::vector<int32_t>& specList, int32_t brandIndex);
    void RequestStartGacha(int32_t gachaNo, int32_t gachaPoolNo, bool isWithClover, int32_t count);
    void RequestBuildCard(int32_t cardNo);
    void StartOverLimiteCar(int16_t carNo, int32_t cost, bool isJokerCard, bool isUniqueCard);
    // OnComplete(result) follows in every case.
    void RequestCoinShopInfo(CoinShopComplete OnComplete);
    // OnComplete(result, the card gained, or 0) follows in every case.
    void RequestCoinShopBuyItem(int32_t index, int16_t cardNo, int32_t cost, CoinShopBuyComplete OnComplete);
    // Null before the first successful coin-shop answer.
    const CoinShopInfoDic* coinShopInfoDic();
    void CheckCoinShopNewIcon();

    void GachaListHandler(const brask::protocol::gc_ls_game_gacha_table_ans& ans);
    void GachaResultHandler(const brask::protocol::gc_ls_player_gacha_run_ans& ans);
    void CarBuildResult(const brask::protocol::gc_ls_player_car_make_ans& ans);
    void OverLimitCarResultHandler(const brask::protocol::gc_ls_player_car_limit_ans& ans);

private:
    DataStore* Data();
};

} // namespace Game
