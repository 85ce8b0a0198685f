// Assets/race/car/CarDriversDoor.h
#pragma once
// Which driver a computer car gets: the drivers' registration installs the computer's, and the race
// tests install drivers of a fixed throttle and steering (or none) in its place. The default adds
// none, and the car then drives without a controller.
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

struct CarControllerLogic;

class ICarDrivers {
public:
    virtual ~ICarDrivers() = default;
    virtual CarControllerLogic* AddComputerController(OrvexEngine::GameObject /*car*/) { return nullptr; }
};

ICarDrivers& GetCarDrivers();

} // namespace Game
