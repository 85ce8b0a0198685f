// Runtime/Terrain/Tests/TerrainDeviceTest.h
#pragma once
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class TerrainData;
class Texture2D;

// A terrain data of one patch on the recording device, and the readable textures a test makes; all
// destroyed after the test.
class TerrainDeviceTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A readable 4 x 4 RGBA32 texture of one colour.
    Texture2D& MakeTexture(const std::array<uint8_t, 4>& color);

    std::unique_ptr<RecordingGfxDevice> m_Device;
    TerrainData* m_Data = nullptr;
    std::vector<Texture2D*> m_Textures;
};

} // namespace Orvex
