// OrvexEngine/Api/QualitySettings.h
#pragma once
// OrvexEngine.QualitySettings for compiled game code: the quality levels, the current one's
// anti-aliasing and the colour space rendering works in.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/ScreenMembers.h"

namespace OrvexEngine {

// OrvexEngine.ColorSpace.
enum class ColorSpace : int32_t { Uninitialized = -1, Gamma = 0, Linear = 1 };
template <>
inline constexpr const char* kManagedName<ColorSpace> = "OrvexEngine.ColorSpace";

class QualitySettings {
public:
    static constexpr const char* kClassName = "QualitySettings";

    // A new string array on every read, in level order.
    static Orvex::ManagedArray* names() {
        EngineFrame<"QualitySettings", "get_names", 0> frame;
        return Orvex::QualitySettingsMembers::GetNames();
    }
    static int32_t GetQualityLevel() {
        EngineFrame<"QualitySettings", "GetQualityLevel", 0> frame;
        return Orvex::QualitySettingsMembers::GetQualityLevel();
    }
    static void antiAliasing(int32_t value) {
        EngineFrame<"QualitySettings", "set_antiAliasing", 1> frame;
        Orvex::QualitySettingsMembers::SetAntiAliasing(value);
    }
    static ColorSpace activeColorSpace() {
        EngineFrame<"QualitySettings", "get_activeColorSpace", 0> frame;
        return static_cast<ColorSpace>(Orvex::QualitySettingsMembers::GetActiveColorSpace());
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(QualitySettings, Getter<"get_names">(&QualitySettings::names),
                  Method<"GetQualityLevel">(&QualitySettings::GetQualityLevel),
                  Setter<"set_antiAliasing">(&QualitySettings::antiAliasing),
                  Getter<"get_activeColorSpace">(&QualitySettings::activeColorSpace))
