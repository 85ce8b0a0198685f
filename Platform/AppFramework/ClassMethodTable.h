// Platform/AppFramework/ClassMethodTable.h
#pragma once
#include <cstdint>
#include <functional>

namespace Orvex {

class MessageTarget;

// Methods added to a class at run time, by class name and selector. An addition to a class that
// has the selector already is refused, so the first one stays; a subclass finds its bases' added
// methods through its class chain. An object's own C++ override always wins: the virtual defaults
// that consult this table are what an added method replaces.
class ClassMethodTable {
public:
    // Every added method answers an integer (a flag, a mask or a style) and takes at most one.
    using Method = std::function<int64_t(const MessageTarget& self, int64_t argument)>;

    // False when the class has the selector already.
    static bool AddMethod(const char* className, const char* selector, Method method);
    static bool HasMethod(const char* className, const char* selector);
    // The method for the object's nearest class that has one; null when none does.
    static const Method* Find(const MessageTarget& target, const char* selector);
    // Runs the method found for the object, or answers the fallback.
    static int64_t Call(const MessageTarget& target, const char* selector, int64_t argument,
                        int64_t fallback);
    // Forgets every method added to the class (tests start from a clean class).
    static void RemoveClass(const char* className);
};

} // namespace Orvex
