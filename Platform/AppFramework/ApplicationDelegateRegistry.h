// Platform/AppFramework/ApplicationDelegateRegistry.h
#pragma once
#include <memory>

namespace Orvex {

class ApplicationDelegate;

// Application controller classes by name, so that the program names its controller in a text
// setting and a subclass can register under a name of its own, from a static initialiser that
// runs before main.
class ApplicationDelegateRegistry {
public:
    using Factory = std::unique_ptr<ApplicationDelegate> (*)();

    // A name registered already keeps its first class; the second registration is refused.
    static bool Register(const char* className, Factory factory);
    static bool IsRegistered(const char* className);
    // Null, with an error, for a name no class has.
    static std::unique_ptr<ApplicationDelegate> Create(const char* className);
};

} // namespace Orvex
