/*
 * Keeps one process-wide operations pointer that starts at a static base object, so a reader gets
 * a usable object before any area installs its own.
 */
#include "Classes/ShellOperations.h"

namespace Orvex {

namespace {

ShellOperations s_BaseOperations;
ShellOperations* s_Operations = &s_BaseOperations;

} // namespace

ShellOperations& GetShellOperations() {
    return *s_Operations;
}

void SetShellOperations(ShellOperations* operations) {
    s_Operations = operations ? operations : &s_BaseOperations;
}

} // namespace Orvex
