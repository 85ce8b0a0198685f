// Assets/startup/Utils.h
#pragma once
// Time and angle functions the race display and the car controllers share.
#include "OrvexEngine/Api/Vector3.h"

#include <string>

namespace Game {

class Utils {
public:
    // The unsigned angle in degrees between the two vectors, negated when their cross product
    // vec0 x vec1 points up (positive y).
    static float GetSignedXZAngle(OrvexEngine::Vector3 vec0, OrvexEngine::Vector3 vec1);
    // Seconds as "mm:ss.fff", in single precision.
    static std::string ReturnTimeFloatAsFormattedString(float timeAsFloat);
};

} // namespace Game
