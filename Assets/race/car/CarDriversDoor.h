// Assets/race/car/CarDriversDoor.h
#pragma once
// The computer's driver sits above the cars: the drivers' registration installs this door, which
// adds one to a car. The default adds none, and the car then drives without a controller.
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
