// MirvenHub/MVAuth/MVUtil.cpp
#include "MirvenHub/MVAuth/MVUtil.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/Image.h"

#include <filesystem>

namespace Mirven {

std::string MVUtil::hubBundlePath() {
    const std::string path = Orvex::Image::GetMainBundleFolder() + "/MirvenHubResource.bundle";
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? path : std::string();
}

bool MVUtil::hubLocaleBundle(Orvex::Bundle& bundle) {
    const std::string base = hubBundlePath();
    if (base.empty())
        return false;
    return bundle.Open(base + "/" + MVDeviceUtils::language() + ".lproj") || bundle.Open(base + "/en.lproj");
}

std::string MVUtil::localizedString(const std::string& key) {
    Orvex::Bundle bundle;
    std::string text;
    if (hubLocaleBundle(bundle))
        bundle.GetString(key.c_str(), text);
    return text;
}

} // namespace Mirven
