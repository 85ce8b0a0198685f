/*
 * Answers option queries by scanning the stored argument vector anew each time, except for the two
 * run-mode flags, which are worked out once when the vector is stored. Until StoreCommandLine has
 * run, the count is zero and every option is absent. The copy buffer is separate state, a string
 * held inside this process.
 */
#include "Runtime/Core/Utilities/CommandLine.h"

#include <cstring>

namespace Orvex {

namespace {

int g_ArgumentCount = 0;
const char* const* g_Arguments = nullptr;
bool g_BatchMode = false;
bool g_Automated = false;

EngineString& CopyBuffer() {
    static EngineString buffer;
    return buffer;
}

bool IsOptionArgument(const char* argument, const char* name) {
    return argument[0] == '-' && std::strcmp(argument + 1, name) == 0;
}

// Index of the option's argument, or the argument count when it is absent.
int FindOption(const char* name) {
    int index = 0;
    while (index < g_ArgumentCount && !IsOptionArgument(g_Arguments[index], name))
        ++index;
    return index;
}

// Values run up to the next argument that begins with "-".
bool IsOptionValue(int index) {
    // A negative number such as -5 also ends the values.
    return index < g_ArgumentCount && g_Arguments[index][0] != '-';
}

} // namespace

void StoreCommandLine(int argc, const char* const* argv) {
    // No vector means no arguments, whatever the count says.
    const bool valid = argc > 0 && argv != nullptr;
    g_ArgumentCount = valid ? argc : 0;
    g_Arguments = valid ? argv : nullptr;
    // Both lookups scan the globals set just above, so they must come after them.
    g_BatchMode = HasOption("batchmode");
    g_Automated = HasOption("automated");
}

int GetArgumentCount() {
    return g_ArgumentCount;
}

const char* const* GetArguments() {
    return g_Arguments;
}

bool HasOption(const char* name) {
    return FindOption(name) < g_ArgumentCount;
}

std::vector<std::string> GetOptionValues(const char* name) {
    std::vector<std::string> values;
    // Only the option's first occurrence counts. For "-load a b -x" with -load at index 0, the
    // values are those at 1 and 2; an absent option starts the loop past the count, so it takes
    // nothing.
    for (int index = FindOption(name) + 1; IsOptionValue(index); ++index)
        values.emplace_back(g_Arguments[index]);
    return values;
}

std::string GetFirstOptionValue(const char* name) {
    const int index = FindOption(name) + 1;
    return IsOptionValue(index) ? std::string(g_Arguments[index]) : std::string();
}

bool IsInteractiveRun() {
    return !g_BatchMode && !g_Automated;
}

EngineString GetSystemCopyBuffer() {
    return CopyBuffer();
}

void SetSystemCopyBuffer(const EngineString& text) {
    CopyBuffer() = text;
}

} // namespace Orvex
