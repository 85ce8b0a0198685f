// Platform/AppFramework/AssertionHandler.h
#pragma once

namespace Orvex {

// Where programming errors of the application layer and the shell end: the text goes to standard
// error and the program stops, so a broken invariant is never run past.
class AssertionHandler {
public:
    [[noreturn]] static void HandleFailure(const char* description);
};

} // namespace Orvex
