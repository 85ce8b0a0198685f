/*
 * Answers whether an object handles a selector, first from its own declared set, then from methods
 * added to its classes.
 */
#include "Platform/AppFramework/MessageTarget.h"

#include "Platform/AppFramework/ClassMethodTable.h"

#include <string>

namespace Orvex {

bool MessageTarget::RespondsTo(std::string_view selector) const {
    if (m_Implemented.find(selector) != m_Implemented.end())
        return true;
    // The copy supplies the terminating null a string_view may lack.
    return ClassMethodTable::Find(*this, std::string(selector).c_str()) != nullptr;
}

const char* MessageTarget::GetClassName() const {
    return m_ClassChain.empty() ? "" : m_ClassChain.front().c_str();
}

void MessageTarget::NameClass(const char* className) {
    // Inserting in front turns the calls Base, Derived into Derived, Base.
    m_ClassChain.insert(m_ClassChain.begin(), className ? className : "");
}

void MessageTarget::DeclareResponds(std::initializer_list<const char*> selectors) {
    for (const char* selector : selectors)
        DeclareResponds(selector);
}

void MessageTarget::DeclareResponds(const char* selector) {
    if (selector)
        m_Implemented.insert(selector);
}

// RespondsTo may still be true through the class table.
void MessageTarget::WithdrawResponds(const char* selector) {
    if (selector)
        m_Implemented.erase(std::string(selector));
}

} // namespace Orvex
