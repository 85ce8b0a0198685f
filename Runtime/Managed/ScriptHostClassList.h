// Runtime/Managed/ScriptHostClassList.h
#pragma once

namespace Orvex {

// Puts the wrappers of the script host's classes (script assets, the script assembly manager, script
// components) in the per-class callback table, then the core class list: what a program that stands
// on the script host registers.
void RegisterScriptHostClasses();

} // namespace Orvex
