// Tools/AssetHost/SelfSignedCertificate.h
#pragma once
#include <string>

namespace Orvex {

// A new key and a certificate it signs itself for the loopback address 127.0.0.1 (and a DNS name
// when one is given), so a host in a test has a certificate that no system store trusts and the
// client must add as an anchor.
struct SelfSignedCertificate {
    std::string certificatePEM;
    std::string keyPEM;

    // False, with both texts empty, when the key or the certificate could not be made.
    bool Generate(const std::string& dnsName = {});
};

} // namespace Orvex
