// Assets/startup/GarageCarCalls.h
#pragma once
// What the loaders ask of the garage data, which sits above the start-up and installs this through
// the module-interface registry. Until it does, no car number is a valid car card.
#include <cstdint>

namespace Game {

class GarageCarCalls {
public:
    GarageCarCalls() = default;
    GarageCarCalls(const GarageCarCalls&) = delete;
    GarageCarCalls& operator=(const GarageCarCalls&) = delete;
    virtual ~GarageCarCalls() = default;

    virtual bool IsValidCarCard(int32_t /*carNo*/) const { return false; }
};

} // namespace Game
