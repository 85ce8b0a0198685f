// Platform/AppFramework/TextView.h
#pragma once
#include "Platform/AppFramework/TextInputView.h"

namespace Orvex {

// A multi-line text control.
class TextView : public TextInputView {
public:
    explicit TextView(const Rect& frame);
};

} // namespace Orvex
