// Assets/lobby/Tests/BackKeyBehind.h
#pragma once
// The device's back key (Escape on the keyboard) pressed over what the main scene shows, with a
// screen's handler listening behind it, as the screens under a pop-up listen:
//
//     EXPECT_EQ(BackKeyHeardBehind(scene, touch.GetInput()), 0);   // the pop-up in front took it
#include "Assets/kit/Delegate.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Runtime/Input/InputManager.h"

#include <gtest/gtest.h>

namespace Game {

// Frames enough for a pop-up to close once the key reached it.
inline constexpr int kCloseFrames = 30;

// Pressed once the key may act, and the frames run until it may act again: how often the screen
// behind heard it, or -1 without a back key in the scene.
inline int BackKeyHeardBehind(LobbyScene& scene, Orvex::InputManager& input) {
    constexpr int32_t kEscape = 27;
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr)
        return -1;
    static int heard;
    heard = 0;
    OnBackKeyEvent* behind = MakeDelegate<OnBackKeyEvent>([] { ++heard; });
    keys->add_onBackKeyEvent(behind);
    EXPECT_TRUE(scene.RunUntil([] { return BackKeyEventHandler::isEnableBackKey; }));
    input.SetKeyState(kEscape, true);
    scene.RunFrames(1);
    input.ClearFrameState();
    input.SetKeyState(kEscape, false);
    EXPECT_TRUE(scene.RunUntil([] { return BackKeyEventHandler::isEnableBackKey; }));
    keys->remove_onBackKeyEvent(behind);
    return heard;
}

} // namespace Game
