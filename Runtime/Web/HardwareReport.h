// Runtime/Web/HardwareReport.h
#pragma once
#include "Runtime/Loading/HardwareReportServices.h"

#include <string>

namespace Orvex {

class WWW;

// The report of the device's hardware, system, graphics device and application, posted as a form
// once per installation when the player setting allows it and an endpoint is set. The preference
// "StatsDone" is written before the post, so a report lost on the network is never repeated.
class HardwareReport : public HardwareReportServices {
public:
    // The salt hashed in front of the device values; 28 characters.
    static const char kDefaultSalt[];

    HardwareReport() = default;
    ~HardwareReport() override;

    // An empty endpoint, the default, sends nothing and writes no preference.
    void SetEndpoint(std::string url) { m_Endpoint = std::move(url); }
    void SetSalt(std::string salt) { m_Salt = std::move(salt); }

    void SendHardwareReport() override;
    void ReleaseHardwareReport() override;

    // The form body of the device as it is now.
    std::string BuildBody() const;
    // Spaces become "+", controls, bytes past 0x7E and the form's special characters "%xx".
    static std::string FormEscape(const std::string& text);
    // The version text without the driver text it ends with (and the character before it).
    static std::string TrimDriverFromVersion(const std::string& version, const std::string& driver);

private:
    std::string m_Endpoint;
    std::string m_Salt = kDefaultSalt;
    WWW* m_Request = nullptr;
};

} // namespace Orvex
