// Platform/AppFramework/MessageTarget.h
#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

// An object that answers optional messages: it says explicitly which ones it implements (by their
// selector texts, e.g. "viewDidAppear:"), so callers ask RespondsTo before sending. It also knows its
// class names from the most derived up, through which methods added at run time to a class are
// found (ClassMethodTable).
class MessageTarget {
public:
    MessageTarget() = default;
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;
    virtual ~MessageTarget() = default;

    // Implemented by the object itself, or added at run time to one of its classes.
    bool RespondsTo(std::string_view selector) const;

    // Most derived first; empty for an object whose classes did not name themselves.
    const std::vector<std::string>& GetClassChain() const { return m_ClassChain; }
    const char* GetClassName() const;

protected:
    // Each constructor of the hierarchy names its class, base first, so the chain ends most derived
    // first.
    void NameClass(const char* className);
    void DeclareResponds(std::initializer_list<const char*> selectors);
    void DeclareResponds(const char* selector);
    void WithdrawResponds(const char* selector);

private:
    std::vector<std::string> m_ClassChain;
    std::set<std::string, std::less<>> m_Implemented;
};

} // namespace Orvex
