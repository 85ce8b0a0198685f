/*
 * Writes the failure text to standard error, flushes it and aborts the process; a null description
 * prints as empty text.
 */
#include "Platform/AppFramework/AssertionHandler.h"

#include <cstdio>
#include <cstdlib>

namespace Orvex {

void AssertionHandler::HandleFailure(const char* description) {
    std::fprintf(stderr, "*** Assertion failure: %s\n", description ? description : "");
    std::fflush(stderr);
    std::abort();
}

} // namespace Orvex
