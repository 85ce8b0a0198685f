// Classes/UI/SplashLayout.h
#pragma once
// How the splash screen turns and which launch picture it repeats, worked out once from the
// property list's supported orientations, the launch storyboard, the device and the main screen.
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

struct SplashLayoutInputs {
    // The texts of "UISupportedInterfaceOrientations".
    std::vector<std::string> supportedOrientations;
    // "UILaunchStoryboardName"; empty when absent.
    std::string launchStoryboardName;
    bool phoneIdiom = true;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    float screenScale = 1.0f;
    bool isOS7OrLater = false;
    bool isOS8OrLater = false;
};

class SplashLayout {
public:
    explicit SplashLayout(const SplashLayoutInputs& inputs);

    // Interface orientations 1 to 4 (1 portrait, 2 upside down, 3 landscape right, 4 landscape left).
    bool IsSupported(int32_t interfaceOrientation) const;
    // Portrait 2, upside down 4, landscape right 8, landscape left 16.
    int32_t GetSupportedInterfaceOrientations() const;
    bool IsLargeLayout() const { return m_LargeLayout; }
    bool UsesStoryboard() const { return m_Storyboard; }
    bool UsesLandscapeStoryboard() const { return m_LandscapeStoryboard; }
    // The bundle picture (type "png") shown for the engine orientation; meaningless with a storyboard.
    std::string GetLaunchImageName(int32_t orientation) const;

private:
    bool HasPortrait() const { return m_Portrait || m_UpsideDown; }
    bool HasLandscape() const { return m_LandscapeRight || m_LandscapeLeft; }
    const char* GetOrientationSuffix(int32_t orientation) const;
    const char* GetSystemVersionPart() const;
    std::string GetPadImageName(const char* orientationSuffix) const;
    std::string GetPhoneImageName(const char* orientationSuffix) const;

    SplashLayoutInputs m_Inputs;
    bool m_Portrait = false;
    bool m_UpsideDown = false;
    bool m_LandscapeRight = false;
    bool m_LandscapeLeft = false;
    bool m_LargeLayout = false;
    bool m_Storyboard = false;
    bool m_LandscapeStoryboard = false;
};

} // namespace Orvex
