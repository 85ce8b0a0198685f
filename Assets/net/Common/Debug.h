// Assets/net/Common/Debug.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {
struct ManagedObject;
}

namespace Game {

// The game's own Debug, which shadows the engine's in the game's code: its logging and drawing do
// nothing in this build; the console flag and the build kind are the engine's.
class Debug {
public:
    using Color = Orvex::ColorRGBAf;
    using Vector3 = Orvex::Vector3f;

    static void Log(Orvex::ManagedObject*) {}
    static void Log(Orvex::ManagedObject*, Orvex::ManagedObject*) {}
    static void LogError(Orvex::ManagedObject*) {}
    static void LogError(Orvex::ManagedObject*, Orvex::ManagedObject*) {}
    static void LogWarning(Orvex::ManagedObject*) {}
    static void LogWarning(Orvex::ManagedObject*, Orvex::ManagedObject*) {}
    static void LogException(Orvex::ManagedObject*) {}
    static void LogException(Orvex::ManagedObject*, Orvex::ManagedObject*) {}
    static void DrawLine(Vector3, Vector3) {}
    static void DrawLine(Vector3, Vector3, Color) {}
    static void DrawLine(Vector3, Vector3, Color, float) {}
    static void DrawLine(Vector3, Vector3, Color, float, bool) {}
    static void DrawRay(Vector3, Vector3) {}
    static void DrawRay(Vector3, Vector3, Color) {}
    static void DrawRay(Vector3, Vector3, Color, float) {}
    static void DrawRay(Vector3, Vector3, Color, float, bool) {}
    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}

    static bool GetDeveloperConsoleVisible();
    static void SetDeveloperConsoleVisible(bool value);
    static bool GetIsDebugBuild();
};

} // namespace Game
