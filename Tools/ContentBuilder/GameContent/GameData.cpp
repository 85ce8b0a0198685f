/*
 * Makes the bundle's folders, then fills the data folder with the splash scene and the built-in
 * resources.
 */
#include "Tools/ContentBuilder/GameContent/GameData.h"

#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/EngineDemo/PlayerBundle.h"
#include "Tools/ContentBuilder/GameContent/SplashScene.h"

namespace Orvex {

bool WriteGameData(const std::string& bundleFolder, const std::string& servedFolder) {
    const std::string dataFolder = MakeBundle(bundleFolder);
    if (dataFolder.empty())
        return false;
    // The result is kept rather than returned at once, so the built-in resources are written even
    // when the scene fails.
    const bool mainDataWritten = WriteSplashScene(AppendPathName(dataFolder, "mainData"), servedFolder);
    return WriteBuiltinResources(dataFolder) && mainDataWritten;
}

} // namespace Orvex
