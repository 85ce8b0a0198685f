// OrvexEngine/Api/Resolution.h
#pragma once
// OrvexEngine.Resolution for compiled game code: a screen size in pixels with its refresh rate.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Interop/ScreenCalls.h"

namespace OrvexEngine {

class Resolution {
public:
    static constexpr const char* kClassName = "Resolution";

    Resolution() = default;
    explicit Resolution(const Orvex::ResolutionLayout& value) : m_Value(value) {}

    int32_t width() const { return m_Value.GetWidth(); }
    void width(int32_t value) const { m_Value.SetWidth(value); }
    int32_t height() const { return m_Value.GetHeight(); }
    void height(int32_t value) const { m_Value.SetHeight(value); }
    int32_t refreshRate() const { return m_Value.GetRefreshRate(); }
    void refreshRate(int32_t value) const { m_Value.SetRefreshRate(value); }

private:
    // Const setters over a mutable copy, as the façade check describes members.
    mutable Orvex::ResolutionLayout m_Value{};
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Resolution, Getter<"get_width">(Pick<int32_t() const>(&Resolution::width)),
                  Setter<"set_width">(Pick<void(int32_t) const>(&Resolution::width)),
                  Getter<"get_height">(Pick<int32_t() const>(&Resolution::height)),
                  Setter<"set_height">(Pick<void(int32_t) const>(&Resolution::height)),
                  Getter<"get_refreshRate">(Pick<int32_t() const>(&Resolution::refreshRate)),
                  Setter<"set_refreshRate">(Pick<void(int32_t) const>(&Resolution::refreshRate)))
