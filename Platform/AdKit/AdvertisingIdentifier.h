// Platform/AdKit/AdvertisingIdentifier.h
#pragma once
#include <string>

namespace Orvex {

// The device's advertising identifier in its 36-character upper-case form. Here it is derived
// from the machine's own identifier (hashed, so the raw one is never shown), stable across runs;
// tests may pose another.
class AdvertisingIdentifier {
public:
    static std::string Identifier();
    // An empty text restores the machine's own.
    static void SetIdentifier(const std::string& identifier);
};

} // namespace Orvex
