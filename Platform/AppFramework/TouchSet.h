// Platform/AppFramework/TouchSet.h
#pragma once
#include <cstddef>
#include <vector>

namespace Orvex {

class Touch;

// Touches without repeats, enumerated in the order they were added.
class TouchSet {
public:
    using const_iterator = std::vector<Touch*>::const_iterator;

    // False when the touch is in the set already.
    bool Add(Touch& touch);
    bool Remove(const Touch& touch);
    bool Contains(const Touch& touch) const;
    size_t GetCount() const { return m_Touches.size(); }
    bool IsEmpty() const { return m_Touches.empty(); }

    const_iterator begin() const { return m_Touches.begin(); }
    const_iterator end() const { return m_Touches.end(); }

private:
    std::vector<Touch*> m_Touches;
};

} // namespace Orvex
