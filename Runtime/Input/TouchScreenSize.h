// Runtime/Input/TouchScreenSize.h
#pragma once
#include <cstdint>

namespace Orvex {

// The size in pixels of the screen touches land on. The screen manager, in the platform layer above
// input, installs it through the module-interface registry whenever a screen is set; while nothing
// is installed the screen has no pixels, as the platform layer's screen without a display.
class TouchScreenSize {
public:
    TouchScreenSize() = default;
    TouchScreenSize(const TouchScreenSize&) = delete;
    TouchScreenSize& operator=(const TouchScreenSize&) = delete;
    virtual ~TouchScreenSize() = default;

    virtual int32_t GetWidth() const { return 0; }
    virtual int32_t GetHeight() const { return 0; }
};

} // namespace Orvex
