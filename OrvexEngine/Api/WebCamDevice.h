// OrvexEngine/Api/WebCamDevice.h
#pragma once
// OrvexEngine.WebCamDevice for compiled game code: one camera's name and whether it faces the user.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/AudioClasses.h"

namespace OrvexEngine {

struct WebCamDevice : Orvex::WebCamDeviceLayout {
    using Layout = Orvex::WebCamDeviceLayout;
    static constexpr const char* kClassName = "WebCamDevice";

    String name() const { return Members().GetName(); }
    bool isFrontFacing() const { return Members().GetIsFrontFacing(); }

private:
    Layout& Members() const { return const_cast<Layout&>(static_cast<const Layout&>(*this)); }
};
static_assert(sizeof(WebCamDevice) == sizeof(Orvex::WebCamDeviceLayout));

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WebCamDevice, Getter<"get_name">(&WebCamDevice::name),
                  Getter<"get_isFrontFacing">(&WebCamDevice::isFrontFacing))
