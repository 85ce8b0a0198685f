/*
 * Reduces the inputs to a few flags in the constructor, and every later answer is read from those
 * flags. The supported orientations drive both the rotation mask and the orientation part of the
 * picture's name. That name is put together from version, orientation, screen height and scale,
 * with different rules for phone and pad.
 */
#include "Classes/UI/SplashLayout.h"

#include <algorithm>
#include <cstdio>

namespace Orvex {

namespace {

constexpr float kLargePhoneSide = 736.0f;

bool Lists(const std::vector<std::string>& texts, const char* text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Scales above 2 count as three times: 3 gives "@3x", 2 gives "@2x" and 1 gives nothing.
const char* TwoOrThreeTimesScale(float scale) {
    if (scale > 2.0f)
        return "@3x";
    return scale > 1.0f ? "@2x" : "";
}

} // namespace

SplashLayout::SplashLayout(const SplashLayoutInputs& inputs) : m_Inputs(inputs) {
    const std::vector<std::string>& listed = inputs.supportedOrientations;
    m_Portrait = Lists(listed, "UIInterfaceOrientationPortrait");
    m_UpsideDown = Lists(listed, "UIInterfaceOrientationPortraitUpsideDown");
    m_LandscapeRight = Lists(listed, "UIInterfaceOrientationLandscapeRight");
    m_LandscapeLeft = Lists(listed, "UIInterfaceOrientationLandscapeLeft");
    // Either side may be the long one, as the bounds can be given for a turned screen. Pads have
    // the large layout at any size.
    m_LargeLayout =
        !inputs.phoneIdiom || inputs.screenWidth == kLargePhoneSide || inputs.screenHeight == kLargePhoneSide;
    m_Storyboard = inputs.isOS8OrLater && inputs.launchStoryboardName == "LaunchScreen" && inputs.phoneIdiom;
    // Set only when neither portrait orientation is listed. The landscape flags are trimmed below,
    // which leaves this answer unchanged.
    m_LandscapeStoryboard = m_Storyboard && !HasPortrait();

    // A small screen's picture is drawn for portrait only, so the splash turns only between those.
    if (!m_LargeLayout && HasPortrait())
        m_LandscapeRight = m_LandscapeLeft = false;
    // A storyboard splash keeps one landscape side. A small phone listing both landscapes and no
    // portrait thus supports 3 alone with the storyboard, and 3 and 4 without it.
    if (m_Storyboard && m_LandscapeRight)
        m_LandscapeLeft = false;
}

bool SplashLayout::IsSupported(int32_t interfaceOrientation) const {
    switch (interfaceOrientation) {
    case 1:
        return m_Portrait;
    case 2:
        return m_UpsideDown;
    case 3:
        return m_LandscapeRight;
    case 4:
        return m_LandscapeLeft;
    default:
        return false;
    }
}

// Each orientation sets the bit of its own number: portrait and landscape right give 2 + 8 = 10.
// Bit 0 is never used.
int32_t SplashLayout::GetSupportedInterfaceOrientations() const {
    int32_t mask = 0;
    for (int32_t orientation = 1; orientation <= 4; ++orientation)
        if (IsSupported(orientation))
            mask |= 1 << orientation;
    return mask;
}

const char* SplashLayout::GetOrientationSuffix(int32_t orientation) const {
    if (!m_LargeLayout)
        return "";
    if ((orientation == 1 || orientation == 2) && HasPortrait())
        return "-Portrait";
    if ((orientation == 3 || orientation == 4) && HasLandscape())
        return "-Landscape";
    // An orientation the application doesn't list falls back to one it does: 3 in a portrait-only
    // application gives "-Portrait". With nothing listed the result is "-Landscape".
    return HasPortrait() ? "-Portrait" : "-Landscape";
}

std::string SplashLayout::GetLaunchImageName(int32_t orientation) const {
    const char* suffix = GetOrientationSuffix(orientation);
    return m_Inputs.phoneIdiom ? GetPhoneImageName(suffix) : GetPadImageName(suffix);
}

const char* SplashLayout::GetSystemVersionPart() const {
    return m_Inputs.isOS7OrLater ? "-700" : "";
}

// For example "LaunchImage-700-Portrait@2x~ipad"; pads know no "@3x", so a scale above 1 gives
// "@2x".
std::string SplashLayout::GetPadImageName(const char* orientationSuffix) const {
    char name[128];
    std::snprintf(name, sizeof(name), "LaunchImage%s%s%s~ipad", GetSystemVersionPart(), orientationSuffix,
                  m_Inputs.screenScale > 1.0f ? "@2x" : "");
    return name;
}

// The screen's size picks the height part, and two of the sizes also fix the version part at
// "-800", whatever the system flags say. A 414 by 736 screen at scale 3 showing portrait gives
// "LaunchImage-800-Portrait-736h@3x"; a 375 by 667 one at scale 2 gives "LaunchImage-800-667h@2x",
// without an orientation because its layout is small. Other sizes get no height part.
std::string SplashLayout::GetPhoneImageName(const char* orientationSuffix) const {
    const float width = m_Inputs.screenWidth;
    const float height = m_Inputs.screenHeight;
    const char* version = GetSystemVersionPart();
    const char* heightPart = "";
    const char* scalePart = TwoOrThreeTimesScale(m_Inputs.screenScale);
    if (width == 568.0f || height == 568.0f) {
        heightPart = "-568h";
    } else if (width == 667.0f || height == 667.0f) {
        heightPart = "-667h";
        version = "-800";
        // This screen's pictures exist at twice the size only, also for a scale of 3.
        scalePart = m_Inputs.screenScale > 1.0f ? "@2x" : "";
    } else if (width == kLargePhoneSide || height == kLargePhoneSide) {
        heightPart = "-736h";
        version = "-800";
    }
    char name[128];
    std::snprintf(name, sizeof(name), "LaunchImage%s%s%s%s", version, orientationSuffix, heightPart,
                  scalePart);
    return name;
}

} // namespace Orvex
