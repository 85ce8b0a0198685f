// Assets/lobby/Tests/ScreenOfSize.h
#pragma once
// The screen manager reports a screen of that size in pixels while this lives, then the size it had
// before: what screens that fit themselves to the screen read.
#include "Runtime/Platform/Screen/ScreenManager.h"

#include <cstdint>

namespace Game {

class ScreenOfSize {
public:
    ScreenOfSize(int32_t width, int32_t height)
        : m_Width(Orvex::GetScreenManager().GetWidth()), m_Height(Orvex::GetScreenManager().GetHeight()) {
        Orvex::GetScreenManager().SetWindowSize(static_cast<float>(width), static_cast<float>(height));
    }
    ~ScreenOfSize() {
        Orvex::GetScreenManager().SetWindowSize(static_cast<float>(m_Width), static_cast<float>(m_Height));
    }
    ScreenOfSize(const ScreenOfSize&) = delete;
    ScreenOfSize& operator=(const ScreenOfSize&) = delete;

private:
    const int32_t m_Width;
    const int32_t m_Height;
};

} // namespace Game
