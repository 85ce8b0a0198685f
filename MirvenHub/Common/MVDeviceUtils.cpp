// MirvenHub/Common/MVDeviceUtils.cpp
#include "MirvenHub/Common/MVDeviceUtils.h"

#include "Platform/AppFramework/Locale.h"

namespace Mirven {

std::string MVDeviceUtils::language() {
    return Orvex::Locale::PreferredLanguages().front();
}

std::string MVDeviceUtils::country() {
    return Orvex::Locale::CountryCode();
}

} // namespace Mirven
