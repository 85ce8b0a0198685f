// Runtime/Dynamics/ErrorStream.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"

namespace Orvex {

// Where the physics kit's messages go: its errors and assertions to the central log with its own
// file and line, its warnings nowhere.
class ErrorStream : public Kit::UserOutputStream {
public:
    void reportError(int32_t code, const char* message, const char* file, int line) override;
    bool reportAssertViolation(const char* message, const char* file, int line) override;
    void print(const char* message) override;
};

} // namespace Orvex
