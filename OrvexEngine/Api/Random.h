// OrvexEngine/Api/Random.h
#pragma once
// OrvexEngine.Random for compiled game code: the engine's one random sequence.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/RandomMembers.h"

namespace OrvexEngine {

class Random {
public:
    static constexpr const char* kClassName = "Random";

    // In [0, 1].
    static float value() {
        EngineFrame<"Random", "get_value", 0> frame;
        return Orvex::RandomMembers::GetValue();
    }
    // In [min, max].
    static float Range(float min, float max) {
        EngineFrame<"Random", "Range", 2> frame;
        return Orvex::RandomMembers::RangeFloat(min, max);
    }
    // In [min, max), or min when max is not above it.
    static int32_t Range(int32_t min, int32_t max) {
        EngineFrame<"Random", "Range", 2> frame;
        return Orvex::RandomMembers::RangeInt(min, max);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Random, Getter<"get_value">(&Random::value),
                  Method<"Range">(Pick<float(float, float)>(&Random::Range)),
                  Method<"Range">(Pick<int32_t(int32_t, int32_t)>(&Random::Range)))
