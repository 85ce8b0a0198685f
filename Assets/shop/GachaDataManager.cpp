// Assets/shop/GachaDataManager.cpp
#include "Assets/shop/GachaDataManager.h"

#include "Assets/data/DataManager.h"

namespace Game {

void GachaDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

void GachaDataManager::InstallDoor() {}
void GachaDataManager::RequestGachaList() {}
std::vector<int16_t> GachaDataManager::GetCarList(const std::vector<int16_t>&, const std::vector<int32_t>&,
                                                  const std::vector<int32_t>&, int32_t) {
    return {};
}
void GachaDataManager::RequestStartGacha(int32_t, int32_t, bool, int32_t) {}
void GachaDataManager::RequestBuildCard(int32_t) {}
void GachaDataManager::StartOverLimiteCar(int16_t, int32_t, bool, bool) {}
void GachaDataManager::RequestCoinShopInfo(CoinShopComplete) {}
void GachaDataManager::RequestCoinShopBuyItem(int32_t, int16_t, int32_t, CoinShopBuyComplete) {}
const CoinShopInfoDic* GachaDataManager::coinShopInfoDic() {
    return m_State.Get().mCoinShopInfoDic.get();
}
void GachaDataManager::CheckCoinShopNewIcon() {}
void GachaDataManager::GachaListHandler(const brask::protocol::gc_ls_game_gacha_table_ans&) {}
void GachaDataManager::GachaResultHandler(const brask::protocol::gc_ls_player_gacha_run_ans&) {}
void GachaDataManager::CarBuildResult(const brask::protocol::gc_ls_player_car_make_ans&) {}
void GachaDataManager::OverLimitCarResultHandler(const brask::protocol::gc_ls_player_car_limit_ans&) {}
DataStore* GachaDataManager::Data() {
    return nullptr;
}

} // namespace Game
