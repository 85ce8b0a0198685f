// Classes/PlayerBundleShellOperations.h
#pragma once
#include "Classes/PlayerShellOperations.h"

#include <cstdint>
#include <string>

namespace Orvex {

class WWWCached;

// The player's shell operations when it is given a bundle and an asset name: once the disk cache is
// ready, a cached request for the bundle; once it is done, a copy of the named game object goes into the
// running level, where its scripts run. Failures are printed and the game runs on without it; the
// run then ends with status 1.
class PlayerBundleShellOperations : public PlayerShellOperations {
public:
    // Bundles are cached under this version; a new version downloads again.
    static constexpr int32_t kBundleVersion = 1;

    PlayerBundleShellOperations(int64_t frameLimit, int64_t unloadFrame, std::string url,
                                std::string assetName);
    ~PlayerBundleShellOperations() override;

    void PrepareFrameRendering() override;
    int GetExitStatus() const override { return m_Failed ? 1 : PlayerShellOperations::GetExitStatus(); }

private:
    // Once the request is done: the asset into the level, then the request let go.
    void FinishRequest();
    // False, with its line, when the bundle or the asset is missing.
    bool PlaceAsset();

    std::string m_URL;
    std::string m_AssetName;
    WWWCached* m_Request = nullptr;
    int32_t m_CacheWaitFrames = 0;
    bool m_Finished = false;
    bool m_Failed = false;
};

} // namespace Orvex
