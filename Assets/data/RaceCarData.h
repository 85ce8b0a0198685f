// Assets/data/RaceCarData.h
#pragma once
// One car of a race: who drives it, and the server's car table rows turned into the floats the car
// logic gives its rigid body, physic material and driving model.
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <string>

namespace brask::protocol {
class game_car_info;
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game {

class RaceCarData {
public:
    // Either row may be missing (the ghost's car has neither); the values it gives stay 0, and so
    // do the common row's without the store's common row.
    RaceCarData(int32_t carTypeNo, const brask::protocol::game_car_info* carInfo,
                const brask::protocol::game_car_level_stat_info* levelInfo, int32_t driverNo, int32_t mechanicNo,
                const std::string& username, int32_t carLv, int32_t startNitroRate, int32_t aiNitroPercent);

    bool isLoaded = false;
    bool isReadyToStart = false;
    ManagedRef<OrvexEngine::GameObject> carGO;
    int32_t carNo = 0;
    int32_t carLv = 0;
    int32_t id = 0;
    std::string userName;
    int32_t driverNo = 0;
    int32_t mechanicNo = 0;
    float gripP1 = 0, gripP2 = 0, gripP3 = 0;
    float accelP1 = 0, accelP2 = 0, accelP3 = 0;
    float speedP1 = 0, speedP2 = 0, speedP3 = 0;
    float nitroCharge = 0;
    float nitroPower = 0;
    float nitroVol = 0;
    float nitroSpeed = 0;
    float balance = 0;
    float steer = 0;
    float drag = 0;
    float angularDrag = 0;
    float mass = 0;
    Orvex::Vector3Layout centerOfMass{0, 0, 0};
    float penaltyGrip = 0;
    float penaltyDynamicFriction = 0;
    float penaltyRainOffGrip = 0;
    float penaltyRainOffDynamicFriction = 0;
    float penaltyRainOnGrip = 0;
    float brakePower = 0;
    float bounciness = 0;
    float staticFriction = 0;
    float staticFriction2 = 0;
    float dynamicFriction2 = 0;
    float edgeRoadGrip = 0;
    float edgeRoadDynamicFriction2 = 0;
    Orvex::Vector3Layout dirctionFriction{0, 0, 0};
    OrvexEngine::PhysicMaterialCombine frictionCombine = OrvexEngine::PhysicMaterialCombine::Maximum;
    OrvexEngine::PhysicMaterialCombine bounceCombine = OrvexEngine::PhysicMaterialCombine::Minimum;
    int32_t startNitroRate = 1;
    int32_t aiNitroPercent = 100;
    float penaltyOffroadSpeed3 = 0;
    Orvex::NetworkViewID nvid;
};

} // namespace Game
