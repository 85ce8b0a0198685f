// Assets/ui/Tests/UIFrameServices.h
#pragma once
// What a frame of screens drawn on a test's device needs besides the device: the textures' image
// services and the render manager as the render loop, its window the test's square screen. All of
// it is given back when this goes, before the device.
#include <cstdint>

namespace Game::UITests {

class UIFrameServices {
public:
    explicit UIFrameServices(int32_t size);
    ~UIFrameServices();
    UIFrameServices(const UIFrameServices&) = delete;
    UIFrameServices& operator=(const UIFrameServices&) = delete;
};

} // namespace Game::UITests
