// MirvenHub/MVAuth/MVFunnelReferrer.h
#pragma once
#include <optional>
#include <string>

namespace Mirven {

// A campaign referrer of a store link; the hub client reads only its source.
struct MVFunnelReferrer {
    std::optional<std::string> source;
    std::optional<std::string> medium;
    std::optional<std::string> term;
    std::optional<std::string> content;
    std::optional<std::string> name;

    const std::optional<std::string>& campaignSource() const { return source; }
};

} // namespace Mirven
