// Runtime/Input/TouchMainView.h
#pragma once

namespace Orvex {

// The main view, in which the touches of main-view views are located. The shell, above the input
// area, installs it through the module-interface registry; while nothing is installed every touch is
// located in its own view.
class TouchMainView {
public:
    TouchMainView() = default;
    TouchMainView(const TouchMainView&) = delete;
    TouchMainView& operator=(const TouchMainView&) = delete;
    virtual ~TouchMainView() = default;

    virtual const void* GetMainView() const = 0;
};

} // namespace Orvex
