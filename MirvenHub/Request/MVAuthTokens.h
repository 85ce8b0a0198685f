// MirvenHub/Request/MVAuthTokens.h
#pragma once
#include <string>

namespace Mirven {

// The hub client core's tokens as the sender needs them for renewal; the request layer sits below
// the core, so the core installs its object through the module-interface registry. The default
// has no tokens and keeps none.
class MVAuthTokens {
public:
    virtual ~MVAuthTokens() = default;
    virtual std::string getAccessToken() { return {}; }
    virtual std::string getRefreshToken() { return {}; }
    // Both keep the token for later starts.
    virtual void _setAccessToken(const std::string&) {}
    virtual void _setRefreshToken(const std::string&) {}
};

} // namespace Mirven
