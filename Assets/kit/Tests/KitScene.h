// Assets/kit/Tests/KitScene.h
#pragma once
// Game objects with script components of a test assembly declared with the kit, run frame by
// frame by the engine's script steps under the kit's stepped clock, which each frame moves on by
// one step: polls and time-outs are counted in frames, never timed.
#include "Assets/kit/GameClock.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <cstdint>
#include <initializer_list>

namespace Orvex {
class ManagedImage;
class GameObject;
class ScriptBehaviour;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Game {

constexpr const char* kKitTestAssemblyName = "Assembly-KitTests.dll";
constexpr const char* kKitTestNamespace = "KitTests";

// The kit's assembly and the test assembly with the definer's classes; once, after the engine's
// scene environment is up.
void RegisterKitTestImages(void (*define)(Orvex::ManagedImage& image));

class KitScene {
public:
    static constexpr double kFrameSeconds = 0.02;

    // Over the test assembly, or over another registered assembly whose classes AddObject finds in
    // that namespace, with the assemblies its classes use loaded before it.
    explicit KitScene(const char* assemblyName = kKitTestAssemblyName,
                      const char* classNamespace = kKitTestNamespace,
                      std::initializer_list<const char*> usedAssemblies = {});
    ~KitScene();
    KitScene(const KitScene&) = delete;
    KitScene& operator=(const KitScene&) = delete;

    // A new active game object of that name with components of the test assembly's classes, awoken
    // in this order; answers the first component's layout. The classes are the scene's assembly's
    // and namespace's unless others are named.
    Orvex::ScriptBehaviourLayout* AddObject(const char* name, std::initializer_list<const char*> classNames,
                                            const char* classNamespace = nullptr, const char* assemblyName = nullptr);
    // Components of the classes on an object made elsewhere, woken with it when it is active; the
    // first component's layout.
    Orvex::ScriptBehaviourLayout* AddScripts(Orvex::GameObject& object, std::initializer_list<const char*> classNames,
                                             const char* classNamespace = nullptr, const char* assemblyName = nullptr);
    // One frame of that length, below the time manager's largest frame delta.
    void RunFrame(double seconds = kFrameSeconds);
    void RunFrames(int count);
    SteppedClock& GetClock() { return m_Clock; }

private:
    SteppedClock m_Clock;
    const char* m_AssemblyName;
    const char* m_Namespace;
    Orvex::ScriptAssemblyManager m_Manager;
    Orvex::FrameManagers m_Frame;
};

} // namespace Game
