/*
 * Tests the stored action before running it, since calling an empty std::function throws.
 */
#include "Platform/AppFramework/BarButtonItem.h"

namespace Orvex {

bool BarButtonItem::Tap() const {
    if (!m_Action)
        return false;
    m_Action();
    return true;
}

} // namespace Orvex
