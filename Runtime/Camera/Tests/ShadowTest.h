// Runtime/Camera/Tests/ShadowTest.h
#pragma once
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"

namespace Orvex {

// A camera test with quality settings in the context whose current level the test may change.
class ShadowTest : public CameraTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QualitySettings::QualitySetting& Level();

private:
    QualitySettings* m_Quality = nullptr;
};

} // namespace Orvex
