// Tools/GameServer/CarModels.cpp
#include "Tools/GameServer/CarModels.h"

#include <iterator>

namespace Orvex::CarModels {
namespace {

// What a race gives a car's rigid body, physic material and driving model, the same for every
// model: steer, mass, com_y, nitro_pow, static_friction, the off-road and rain grips and
// frictions, nitro_charge, break_power and offroad_penalty. The race reads them in hundredths
// (steer as it stands, nitro_charge in ten-thousandths); without them a car has no mass or grip.
// A toy car's mass, a tenth: light enough that the level statistics' drive beats its friction.
const PeerProperties kPhysics = {{451, 320}, {454, 10}, {456, 0},   {458, 800}, {461, 90},  {465, 100},
                                 {466, 100}, {467, 100}, {468, 100}, {469, 100}, {670, 20},  {478, 20},
                                 {479, 30}};
// The common row: drag, angular_drag, com_x, nitro_speed, balance, bounciness, dynamic_friction2,
// static_friction2 and the road edge's grip and friction.
const PeerProperties kCommon = {{452, 25}, {453, 400}, {455, 0},  {459, 250}, {460, 0},
                                {462, 0},  {463, 50},  {464, 90}, {470, 100}, {471, 100}};

PeerProperties StatsOf(const Model& car, int32_t level) {
    const auto at = [level](int32_t first) { return first + first * (level - 1) / 10; };
    return {{441, at(car.grip)},  {442, at(car.grip)},  {443, at(car.grip)},  {444, at(car.accel)},
            {445, at(car.accel)}, {446, at(car.accel)}, {447, at(car.speed)}, {448, at(car.speed)},
            {449, at(car.speed)}, {450, at(car.nitro)}};
}

} // namespace

PeerProperties LevelStats(int16_t carNo, int32_t level) {
    for (const Model& car : kModels) {
        if (car.carNo == carNo)
            return StatsOf(car, level);
    }
    return {};
}

void PutCarTable(BodyWriter& writer) {
    writer.Put(static_cast<uint32_t>(std::size(kModels)));
    for (const Model& car : kModels) {
        PeerProperties row = {{472, car.roads[0]}, {473, car.roads[1]}, {474, car.roads[2]}, {475, car.roads[3]}};
        row.insert(row.end(), kPhysics.begin(), kPhysics.end());
        PutProperties(writer.Put(car.carNo), row);
        writer.Put(static_cast<uint32_t>(kLevels));
        for (int16_t level = 1; level <= kLevels; ++level)
            PutProperties(writer.Put(level), StatsOf(car, level));
        writer.Put(static_cast<uint32_t>(std::size(kCaps)));
        for (int16_t cap : kCaps)
            PutProperties(writer.Put(cap), {{371, cap}});
    }
}

void PutCommonRow(BodyWriter& writer) {
    PutProperties(writer, kCommon);
}

} // namespace Orvex::CarModels
