// MirvenHub/Common/MVDeviceUtils.h
#pragma once
#include <string>

namespace Mirven {

// What the hub SDK knows of the device. This form answers the language and country of the
// "accept-language" header from the system's locale; the player's stored choices, the mobile
// network's country and the device identifiers join it with the device utilities.
class MVDeviceUtils {
public:
    // The first preferred language.
    static std::string language();
    // The current locale's country code.
    static std::string country();
};

} // namespace Mirven
