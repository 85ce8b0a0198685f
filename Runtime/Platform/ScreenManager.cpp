/*
 * Keeps one pointer to the current screen, aimed at a static screen of no pixels until another is
 * set.
 */
#include "Runtime/Platform/ScreenManager.h"

namespace Orvex {

namespace {

ScreenManager g_NoDisplay;
ScreenManager* g_Screen = &g_NoDisplay;

} // namespace

ScreenManager& GetScreenManager() {
    return *g_Screen;
}

void SetScreenManager(ScreenManager* screen) {
    g_Screen = screen != nullptr ? screen : &g_NoDisplay;
}

} // namespace Orvex
