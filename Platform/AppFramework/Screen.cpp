/*
 * Keeps the list of external screens beside one main screen, and sets up the geometry and answered
 * messages of each. Connecting and disconnecting change the list first and then post, so an
 * observer that asks for the screens during the notification sees the new state. The list holds
 * plain pointers and does not own them: a connected screen must be disconnected before it is
 * destroyed.
 */
#include "Platform/AppFramework/Screen.h"

#include "Platform/AppFramework/Application.h"

#include <algorithm>

namespace Orvex {

const char* const UIScreenDidConnectNotification = "UIScreenDidConnectNotification";
const char* const UIScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";

namespace {

// Allocated once and never freed, so the list can still be used while other static objects are
// being destroyed.
std::vector<Screen*>& GetConnected() {
    static std::vector<Screen*>* connected = new std::vector<Screen*>();
    return *connected;
}

void PostScreenNotification(const char* name, const Screen& screen) {
    if (Application* application = Application::GetShared())
        application->GetNotificationCenter().Post(name, &screen);
}

} // namespace

Screen::Screen(Size points, float scale) {
    NameClass("UIScreen");
    Configure(points, scale);
}

Screen& Screen::GetMainScreen() {
    static Screen* main = new Screen({375.0f, 667.0f}, 2.0f);
    return *main;
}

std::vector<Screen*> Screen::GetScreens() {
    std::vector<Screen*> screens{&GetMainScreen()};
    screens.insert(screens.end(), GetConnected().begin(), GetConnected().end());
    return screens;
}

void Screen::Connect(Screen& screen) {
    // The main screen is already first in GetScreens, and a second entry would list a screen
    // twice; neither case posts.
    if (&screen == &GetMainScreen() || IsConnected(screen))
        return;
    GetConnected().push_back(&screen);
    PostScreenNotification(UIScreenDidConnectNotification, screen);
}

void Screen::Disconnect(Screen& screen) {
    auto& connected = GetConnected();
    const auto found = std::find(connected.begin(), connected.end(), &screen);
    if (found == connected.end())
        return;
    connected.erase(found);
    PostScreenNotification(UIScreenDidDisconnectNotification, screen);
}

bool Screen::IsConnected(const Screen& screen) {
    const auto& connected = GetConnected();
    return std::find(connected.begin(), connected.end(), &screen) != connected.end();
}

void Screen::Configure(Size points, float scale) {
    m_Bounds = {{0.0f, 0.0f}, points};
    m_Scale = scale;
    m_NativeScale = scale;
    // Pixels are points times scale: 375 x 667 at 2 gives a mode of 750 x 1334.
    const Mode mode{{points.width * scale, points.height * scale}};
    m_CurrentMode = mode;
    m_PreferredMode = mode;
    m_OverscanCompensation = 0;
    // Calling this again restores all three answers, including any withdrawn through SetAnswers.
    DeclareResponds({"nativeScale", "preferredMode", "overscanCompensation"});
}

void Screen::SetAnswersNativeScale(bool answers) {
    SetAnswers("nativeScale", answers);
}

void Screen::SetAnswersPreferredMode(bool answers) {
    SetAnswers("preferredMode", answers);
}

void Screen::SetAnswersOverscanCompensation(bool answers) {
    SetAnswers("overscanCompensation", answers);
}

void Screen::SetAnswers(const char* selector, bool answers) {
    if (answers)
        DeclareResponds(selector);
    else
        WithdrawResponds(selector);
}

} // namespace Orvex
