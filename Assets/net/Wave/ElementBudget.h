// Assets/net/Wave/ElementBudget.h
#pragma once
#include <cstdint>

namespace Tovrel::Wave {

// The elements one decode may make, list elements and map entries at every depth, so that a small
// answer inflating into millions of empty records is refused at its first count past the budget,
// before anything is reserved or made. A budget is open on the thread that made it until it is
// destroyed; counts decoded while none is open are not charged.
class ElementBudget {
public:
    explicit ElementBudget(uint64_t elements);
    ~ElementBudget();
    ElementBudget(const ElementBudget&) = delete;
    ElementBudget& operator=(const ElementBudget&) = delete;

    // Takes the elements from the budget open on this thread; false, with one log line, when they
    // are more than it has left.
    static bool Charge(uint32_t elements);
    // The budget open on this thread, or null; a decode that reads many counts looks it up once.
    static ElementBudget* Open();
    // Takes the elements from this budget, as Charge does.
    bool Take(uint32_t elements) {
        if (elements > m_Left)
            return Refuse();
        m_Left -= elements;
        return true;
    }

private:
    bool Refuse();

    uint64_t m_Size;
    uint64_t m_Left;
    ElementBudget* m_Enclosing;
};

} // namespace Tovrel::Wave
