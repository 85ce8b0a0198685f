/*
 * Keeps touch pointers in a vector and finds them by address in a linear search, which preserves
 * insertion order. The touches are not owned and must outlive their use here.
 */
#include "Platform/AppFramework/TouchSet.h"

#include <algorithm>

namespace Orvex {

bool TouchSet::Add(Touch& touch) {
    if (Contains(touch))
        return false;
    m_Touches.push_back(&touch);
    return true;
}

bool TouchSet::Remove(const Touch& touch) {
    const auto found = std::find(m_Touches.begin(), m_Touches.end(), &touch);
    if (found == m_Touches.end())
        return false;
    m_Touches.erase(found);
    return true;
}

bool TouchSet::Contains(const Touch& touch) const {
    return std::find(m_Touches.begin(), m_Touches.end(), &touch) != m_Touches.end();
}

} // namespace Orvex
