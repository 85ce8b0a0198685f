// Runtime/Managed/ScriptBehaviourGUICalls.h
#pragma once
// The GUI manager's calls into its OnGUI scripts, which are script components.

namespace Orvex {

class GUIScriptCalls;

GUIScriptCalls& GetScriptBehaviourGUICalls();

} // namespace Orvex
