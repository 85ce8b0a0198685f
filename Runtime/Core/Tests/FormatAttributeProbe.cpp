// Compiled, never linked, by CheckFormatAttributes.cmake: with PROBE_<entry> defined, one
// printf-like entry gets an argument its format does not take (or, for a va_list entry, a format
// with no such conversion), which -Werror=format must refuse; with none defined every call agrees
// with its format and the file must compile.
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstdarg>
#include <cstddef>

namespace Orvex {

void CallEveryFormatEntry(char* buffer, size_t size, va_list arguments) {
#if defined(PROBE_Format)
    Format("%d", "text");
#elif defined(PROBE_VFormat)
    VFormat("%y", arguments);
#elif defined(PROBE_VSNPrintf)
    VSNPrintf(buffer, size, "%y", arguments);
#elif defined(PROBE_PrintConsoleKind)
    PrintConsoleKind(kConsoleLog, "%y", arguments);
#elif defined(PROBE_PrintfConsole)
    PrintfConsole("%s", 1);
#elif defined(PROBE_PrintfConsoleError)
    PrintfConsoleError("%s", 1);
#elif defined(PROBE_PrintfConsoleAssert)
    PrintfConsoleAssert("%s", 1);
#elif defined(PROBE_PrintfConsoleWarning)
    PrintfConsoleWarning("%s", 1);
#elif defined(PROBE_PrintfConsoleLog)
    PrintfConsoleLog("%s", 1);
#elif defined(PROBE_ReportErrorFormat)
    ReportErrorFormat(0, "%f", "text");
#else
    Format("%d", 1);
    VFormat("%d", arguments);
    VSNPrintf(buffer, size, "%d", arguments);
    PrintConsoleKind(kConsoleLog, "%d", arguments);
    PrintfConsole("%s", "text");
    PrintfConsoleError("%s", "text");
    PrintfConsoleAssert("%s", "text");
    PrintfConsoleWarning("%s", "text");
    PrintfConsoleLog("%s", "text");
    ReportErrorFormat(0, "%f", 1.0);
#endif
}

} // namespace Orvex
