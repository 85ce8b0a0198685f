/*
 * Answers the status-bar and rotation questions of controller classes, and adds those answers to a
 * class, given by name, as callable methods. The status-bar pair comes from the main bundle's
 * information and stays as first read. The rotation answers ask the engine at each call, so a
 * changed request takes effect without registering again.
 */
#include "Classes/UI/ViewControllerMethods.h"

#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/MainBundleInfo.h"
#include "Classes/UI/OrientationQueries.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/ClassMethodTable.h"

#include <string>

namespace Orvex {

namespace {

// The interface mask of orientation 1, 1 << 1.
constexpr int64_t kPortraitMask = 2;

// Orientations 1 to 4; the allowed bit of n is 1 << (n - 1), its interface mask 1 << n.
bool IsFixedOrientation(int32_t orientation) {
    return orientation >= 1 && orientation <= 4;
}

// Needs an orientation from 1 to 4, since 0 would shift by a negative count. The two numberings
// differ by one place: orientation 3 has the allowed bit 4 but the interface mask 8.
uint32_t AllowedBit(int32_t orientation) {
    return 1u << (orientation - 1);
}

} // namespace

bool StatusBarHiddenFromInfo(const Bundle& info) {
    // Set beforehand because the result of GetBool is not looked at.
    bool hidden = true;
    info.GetBool("UIStatusBarHidden", hidden);
    return hidden;
}

int64_t StatusBarStyleFromInfo(const Bundle& info) {
    std::string style;
    info.GetString("UIStatusBarStyle", style);
    return style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
}

int64_t AutorotatingSupportedInterfaceOrientations() {
    const int32_t requested = OrvexRequestedOrientation();
    if (IsFixedOrientation(requested))
        return int64_t{1} << requested;
    if (requested != kAutoRotation)
        return kPortraitMask;
    int64_t mask = 0;
    // With 1 and 4 allowed the mask is 2 | 16 = 18; with none allowed it stays 0.
    for (int32_t orientation = 1; orientation <= 4; ++orientation)
        if (OrvexIsOrientationAllowed(AllowedBit(orientation)))
            mask |= int64_t{1} << orientation;
    return mask;
}

bool AutorotatingShouldAutorotateTo(int32_t interfaceOrientation) {
    const int32_t requested = OrvexRequestedOrientation();
    if (requested != kAutoRotation)
        return interfaceOrientation == requested;
    // The range test comes first so that AllowedBit is never given a value it cannot shift by.
    return IsFixedOrientation(interfaceOrientation) &&
           OrvexIsOrientationAllowed(AllowedBit(interfaceOrientation));
}

void AddStatusBarSupportDefaultImpl(const char* className) {
    // Read once: the property list does not change while the program runs.
    static const bool hidden = StatusBarHiddenFromInfo(GetMainBundleInfo());
    static const int64_t style = StatusBarStyleFromInfo(GetMainBundleInfo());
    // The lambda reads a static local and captures nothing, so the value outlives this call and is
    // shared by each class registered.
    ClassMethodTable::AddMethod(className, "prefersStatusBarHidden",
                                [](const MessageTarget&, int64_t) -> int64_t { return hidden; });
    ClassMethodTable::AddMethod(className, "preferredStatusBarStyle",
                                [](const MessageTarget&, int64_t) -> int64_t { return style; });
}

void AddOrientationSupportDefaultImpl(const char* className) {
    ClassMethodTable::AddMethod(
        className, "supportedInterfaceOrientations",
        [](const MessageTarget&, int64_t) { return AutorotatingSupportedInterfaceOrientations(); });
    ClassMethodTable::AddMethod(className, "shouldAutorotate",
                                [](const MessageTarget&, int64_t) -> int64_t { return 1; });
    // Tested while registering, not when the method is called: on later systems the class does not
    // get this method from here at all.
    if (!GetOrvexSystemFlags().isOS60OrLater)
        ClassMethodTable::AddMethod(className, "shouldAutorotateToInterfaceOrientation:",
                                    [](const MessageTarget&, int64_t orientation) -> int64_t {
                                        return AutorotatingShouldAutorotateTo(
                                            static_cast<int32_t>(orientation));
                                    });
}

void AddViewControllerAllDefaultImpl(const char* className) {
    AddStatusBarSupportDefaultImpl(className);
    AddOrientationSupportDefaultImpl(className);
}

} // namespace Orvex
