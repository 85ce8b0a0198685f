// Classes/UI/ViewControllerMethods.h
#pragma once
// The shell's answers that controller classes receive at run time when they lack their own: the
// status-bar pair from the property list, and auto-rotation that follows the engine's request.
#include <cstdint>

namespace Orvex {

class Bundle;

// "prefersStatusBarHidden" and "preferredStatusBarStyle".
void AddStatusBarSupportDefaultImpl(const char* className);
// "supportedInterfaceOrientations", "shouldAutorotate", and before OS 6.0
// "shouldAutorotateToInterfaceOrientation:".
void AddOrientationSupportDefaultImpl(const char* className);
void AddViewControllerAllDefaultImpl(const char* className);

// "UIStatusBarHidden"; true when absent or the property list is unreadable.
bool StatusBarHiddenFromInfo(const Bundle& info);
// 1 for the black styles of "UIStatusBarStyle", else 0.
int64_t StatusBarStyleFromInfo(const Bundle& info);
// For auto-rotation the masks of the allowed orientations, for a fixed request its own, else portrait.
int64_t AutorotatingSupportedInterfaceOrientations();
bool AutorotatingShouldAutorotateTo(int32_t interfaceOrientation);

} // namespace Orvex
