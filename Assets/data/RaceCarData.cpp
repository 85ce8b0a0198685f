// Assets/data/RaceCarData.cpp
#include "Assets/data/RaceCarData.h"

#include "Assets/data/DataManager.h"
#include "Assets/protocol/garage/game_car_common_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {
namespace {

using brask::prop;

template <typename Row>
float Scaled(const Row& row, int16_t key, float scale) {
    return static_cast<float>(row.GetPropTable(key)) * scale;
}

} // namespace

RaceCarData::RaceCarData(int32_t carTypeNo, const brask::protocol::game_car_info* carInfo,
                         const brask::protocol::game_car_level_stat_info* levelInfo, int32_t driverNo,
                         int32_t mechanicNo, const std::string& username, int32_t carLv, int32_t startNitroRate,
                         int32_t aiNitroPercent)
    : carNo(carTypeNo),
      carLv(carLv),
      userName(username),
      driverNo(driverNo),
      mechanicNo(mechanicNo),
      startNitroRate(startNitroRate),
      aiNitroPercent(aiNitroPercent) {
    if (levelInfo != nullptr) {
        const auto& level = *levelInfo;
        gripP1 = Scaled(level, prop::grip1, 0.01f);
        gripP2 = Scaled(level, prop::grip2, 0.01f);
        gripP3 = Scaled(level, prop::grip3, 0.01f);
        accelP1 = Scaled(level, prop::accel1, 0.01f);
        accelP2 = Scaled(level, prop::accel2, 0.01f);
        accelP3 = Scaled(level, prop::accel3, 0.01f);
        speedP1 = Scaled(level, prop::speed1, 0.01f);
        speedP2 = Scaled(level, prop::speed2, 0.01f);
        speedP3 = Scaled(level, prop::speed3, 0.01f);
        // A computer car's nitro is scaled by its percentage; the player's 100 keeps the row's.
        nitroVol = Scaled(level, prop::nitro, 0.01f) * static_cast<float>(aiNitroPercent) * 0.01f;
    }
    if (carInfo != nullptr) {
        const auto& car = *carInfo;
        steer = static_cast<float>(car.GetPropTable(prop::steer));
        mass = Scaled(car, prop::mass, 0.01f);
        nitroPower = Scaled(car, prop::nitro_pow, 0.01f);
        staticFriction = Scaled(car, prop::static_friction, 0.01f);
        penaltyGrip = Scaled(car, prop::offroad_grip, 0.01f);
        penaltyDynamicFriction = Scaled(car, prop::offroad_dynamic_friction2, 0.01f);
        penaltyRainOffGrip = Scaled(car, prop::offroad_rain_grip, 0.01f);
        penaltyRainOffDynamicFriction = Scaled(car, prop::offroad_rain_dynamic_friction2, 0.01f);
        penaltyRainOnGrip = Scaled(car, prop::onroad_rain_grip, 0.01f);
        nitroCharge = Scaled(car, prop::nitro_charge, 0.0001f);
        brakePower = Scaled(car, prop::break_power, 0.01f);
        penaltyOffroadSpeed3 = Scaled(car, prop::offroad_penalty, 0.01f);
    }
    const DataStore* store = DataManager::GetStore();
    if (store == nullptr || store->carCommonInfo == nullptr)
        return;
    const auto& common = *store->carCommonInfo;
    drag = Scaled(common, prop::drag, 0.01f);
    angularDrag = Scaled(common, prop::angular_drag, 0.01f);
    if (carInfo != nullptr)
        centerOfMass = {Scaled(common, prop::com_x, 0.01f), 0.0f, Scaled(*carInfo, prop::com_y, 0.01f)};
    nitroSpeed = Scaled(common, prop::nitro_speed, 0.01f);
    balance = Scaled(common, prop::balance, 0.01f);
    bounciness = Scaled(common, prop::bounciness, 0.01f);
    staticFriction2 = Scaled(common, prop::static_friction2, 0.01f);
    dynamicFriction2 = Scaled(common, prop::dynamic_friction2, 0.01f);
    edgeRoadGrip = Scaled(common, prop::edgeroad_grip, 0.01f);
    edgeRoadDynamicFriction2 = Scaled(common, prop::edgeroad_dynamic_friction2, 0.01f);
}

} // namespace Game
