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
    return open == nullptr || open->Take(elements);
}

ElementBudget* ElementBudget::Open() { return t_Open; }

bool ElementBudget::Refuse() {
    Logging::Log::Error("[Wave] decode refused: it makes more than its budget of " + std::to_string(m_Size) + " elements");
    m_Left = 0;
    return false;
}

} // namespace Tovrel::Wave
