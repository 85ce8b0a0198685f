// Platform/AppFramework/CellularProvider.h
#pragma once
#include <optional>
#include <string>

namespace Orvex {

// The subscriber's cellular provider as the SIM reports it. A desktop has no SIM, so there is
// none until a test or the shell poses one.
class CellularProvider {
public:
    struct Codes {
        std::string mobileCountryCode;
        std::string mobileNetworkCode;
    };

    static std::optional<Codes> Current();
    static void SetCurrent(std::optional<Codes> codes);
};

} // namespace Orvex
