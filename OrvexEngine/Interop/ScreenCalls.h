// OrvexEngine/Interop/ScreenCalls.h
#pragma once
// The function types of OrvexEngine.Screen's and OrvexEngine.QualitySettings' internal calls, and the
// Resolution value they answer, shared by the script side and the native bodies.
#include <cstdint>

namespace Orvex {

struct ManagedArray;

// OrvexEngine.Resolution; its properties read and write the fields as they stand.
struct ResolutionLayout {
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RefreshRate = 0;

    int32_t GetWidth() { return m_Width; }
    void SetWidth(int32_t value) { m_Width = value; }
    int32_t GetHeight() { return m_Height; }
    void SetHeight(int32_t value) { m_Height = value; }
    int32_t GetRefreshRate() { return m_RefreshRate; }
    void SetRefreshRate(int32_t value) { m_RefreshRate = value; }
};

struct ScreenCalls {
    using get_currentResolution = ResolutionLayout();
    using get_width = int32_t();
    using get_height = int32_t();
    using get_dpi = float();
    using set_sleepTimeout = void(int32_t value);
};

struct QualitySettingsCalls {
    using get_names = ManagedArray*();
    using GetQualityLevel = int32_t();
    using set_antiAliasing = void(int32_t value);
    using get_activeColorSpace = int32_t();
};

} // namespace Orvex
