// OrvexEngine/Api/Screen.h
#pragma once
// OrvexEngine.Screen for compiled game code: the screen's size, resolution and density, and whether
// the device may dim it.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Resolution.h"
#include "OrvexEngine/Interop/ScreenMembers.h"

namespace OrvexEngine {

class Screen {
public:
    static constexpr const char* kClassName = "Screen";

    static Resolution currentResolution() {
        EngineFrame<"Screen", "get_currentResolution", 0> frame;
        return Resolution(Orvex::ScreenMembers::GetCurrentResolution());
    }
    static int32_t width() {
        EngineFrame<"Screen", "get_width", 0> frame;
        return Orvex::ScreenMembers::GetWidth();
    }
    static int32_t height() {
        EngineFrame<"Screen", "get_height", 0> frame;
        return Orvex::ScreenMembers::GetHeight();
    }
    static float dpi() {
        EngineFrame<"Screen", "get_dpi", 0> frame;
        return Orvex::ScreenMembers::GetDpi();
    }
    // -1 keeps the screen from dimming; any other value lets it.
    static void sleepTimeout(int32_t value) {
        EngineFrame<"Screen", "set_sleepTimeout", 1> frame;
        Orvex::ScreenMembers::SetSleepTimeout(value);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Screen, Getter<"get_currentResolution">(&Screen::currentResolution),
                  Getter<"get_width">(&Screen::width), Getter<"get_height">(&Screen::height),
                  Getter<"get_dpi">(&Screen::dpi), Setter<"set_sleepTimeout">(&Screen::sleepTimeout))
