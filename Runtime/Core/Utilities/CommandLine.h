// Runtime/Core/Utilities/CommandLine.h
// The process's command-line arguments and the options they carry, and the process-wide GUI copy
// buffer.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <string>
#include <vector>

namespace Orvex {

// The arguments are kept, not copied, so they must outlive every query; the process's own argv
// does. Stored once at start-up, before other engine threads exist, and only read afterwards.
void StoreCommandLine(int argc, const char* const* argv);
int GetArgumentCount();
const char* const* GetArguments();

// An option is an argument of "-" followed by its name, compared byte for byte; its values are the
// arguments after it up to the next one beginning with "-".
bool HasOption(const char* name);
std::vector<std::string> GetOptionValues(const char* name);
// Empty when the option is absent or has no value.
std::string GetFirstOptionValue(const char* name);

// False when started with "-batchmode" or "-automated".
bool IsInteractiveRun();

// Used from the main thread only.
EngineString GetSystemCopyBuffer();
void SetSystemCopyBuffer(const EngineString& text);

} // namespace Orvex
