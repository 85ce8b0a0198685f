/*
 * Queues key changes in one process-wide list; taking them swaps in an empty list, so no change is
 * handed out twice.
 */
#include "Platform/AppFramework/HardwareKeyboard.h"

namespace Orvex {

HardwareKeyboard& HardwareKeyboard::Instance() {
    static HardwareKeyboard keyboard;
    return keyboard;
}

void HardwareKeyboard::Press(std::string name, bool down) {
    m_Changes.emplace_back(std::move(name), down);
}

std::vector<std::pair<std::string, bool>> HardwareKeyboard::TakeChanges() {
    return std::exchange(m_Changes, {});
}

} // namespace Orvex
