// Runtime/Platform/Screen/ScreenRotation.h
#pragma once

namespace Orvex {

// The shell's views follow the device when the screen's allowed orientations change. The shell
// installs this through the module-interface registry once its views exist; the default rotates
// nothing.
class ScreenRotation {
public:
    ScreenRotation() = default;
    ScreenRotation(const ScreenRotation&) = delete;
    ScreenRotation& operator=(const ScreenRotation&) = delete;
    virtual ~ScreenRotation() = default;

    virtual void AttemptRotation() {}
};

} // namespace Orvex
