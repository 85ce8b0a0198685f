// Runtime/Managed/ScriptComponentPlanner.h
#pragma once
// The script host's part of adding script components under the component rules: while a request is
// planned, a script's asset check, its single-inclusion base and its required components; once a
// planned script component is attached, its binding to the script class.

namespace Orvex {

// Installed with the script host's other runtime hooks.
void InstallScriptComponentPlanner();
void RemoveScriptComponentPlanner();

} // namespace Orvex
