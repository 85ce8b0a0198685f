// Assets/net/Common/Debug.cpp
#include "Assets/net/Common/Debug.h"

#include "Assets/net/Common/EngineCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

namespace Game {

using Common::EngineCalls;

bool Debug::GetDeveloperConsoleVisible() {
    static const Orvex::ManagedMethod* const member = EngineCalls::Bind("Debug", "get_developerConsoleVisible", {});
    return EngineCalls::CallFor<bool>(member, {});
}

void Debug::SetDeveloperConsoleVisible(bool value) {
    static const Orvex::ManagedMethod* const member = EngineCalls::Bind(
        "Debug", "set_developerConsoleVisible", {Orvex::GetCoreType(Orvex::kCoreBoolean)});
    EngineCalls::Call(member, {&value});
}

bool Debug::GetIsDebugBuild() {
    static const Orvex::ManagedMethod* const member = EngineCalls::Bind("Debug", "get_isDebugBuild", {});
    return EngineCalls::CallFor<bool>(member, {});
}

} // namespace Game
