#include "Classes/UI/MainBundleInfo.h"

#include "Platform/AppFramework/Bundle.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <memory>
#include <string>

namespace Orvex {

namespace {

std::string s_InfoFolder;
std::unique_ptr<Bundle> s_Info;

} // namespace

const Bundle& GetMainBundleInfo() {
    const std::string folder = GetBundlePath();
    if (!s_Info || folder != s_InfoFolder) {
        s_Info = std::make_unique<Bundle>();
        s_InfoFolder = folder;
        if (IsRegularFile(AppendPathName(folder, "Info.plist")))
            s_Info->Open(folder);
    }
    return *s_Info;
}

} // namespace Orvex
