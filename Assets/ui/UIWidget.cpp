// Assets/ui/UIWidget.cpp
#include "Assets/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Orvex::Color32Layout UIWidget::GetColor32() const {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

UIRect UIWidget::GetRect() const {
    return UIRect::FromCenter(0, 0, static_cast<float>(width), static_cast<float>(height));
}

} // namespace Game
