// Assets/net/Wave/ElementBudget.cpp
#include "Assets/net/Wave/ElementBudget.h"

#include "Assets/net/Logging/Log.h"

#include <string>

namespace Tovrel::Wave {
namespace {

thread_local ElementBudget* t_Open = nullptr;

} // namespace

ElementBudget::ElementBudget(uint64_t elements) : m_Size(elements), m_Left(elements), m_Enclosing(t_Open) {
    t_Open = this;
}

ElementBudget::~ElementBudget() { t_Open = m_Enclosing; }

bool ElementBudget::Charge(uint32_t elements) {
    ElementBudget* open = t_Open;
    if (open == nullptr)
        return true;
    if (elements > open->m_Left) {
        Logging::Log::Error("[Wave] decode refused: it makes more than its budget of " + std::to_string(open->m_Size) +
                            " elements");
        open->m_Left = 0;
        return false;
    }
    open->m_Left -= elements;
    return true;
}

} // namespace Tovrel::Wave
