// Runtime/Camera/Tests/ShadowTest.h
#pragma once
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace Orvex {

// A camera test with quality settings in the context whose current level the test may change; the
// device capabilities and global keywords are put back afterwards.
class ShadowTest : public CameraTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QualitySettings::QualitySetting& Level();

private:
    QualitySettings* m_Quality = nullptr;
    GfxDeviceCapsValues m_SavedCaps;
    ShaderKeywordSet m_SavedKeywords = 0;
};

} // namespace Orvex
