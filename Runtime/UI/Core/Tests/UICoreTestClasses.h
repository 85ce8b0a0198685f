// Runtime/UI/Core/Tests/UICoreTestClasses.h
#pragma once
// The script classes of the core library's tests, in the kit's test assembly, which the program's
// one environment registers with the UI library's assembly once the engine's scene is up.
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Runtime/UI/Core/CanvasElement.h"

namespace Orvex {
class ManagedImage;
}

#include <functional>
#include <string>
#include <vector>

namespace OrvexEngine::UI {

// Records "<object name>:<stage>" for each rebuild, then does what the test set.
struct RebuildProbe : Orvex::ScriptBehaviourLayout {
    static std::vector<std::string>& Heard();
    static std::function<void(const std::string& name, CanvasUpdate stage)>& During();

    std::string Name();
    void Rebuild(CanvasUpdate executing);
    Transform transform();
    bool IsDestroyed();
};

// The graphic, vertex and material modifiers of the graphic's tests.
void DefineGraphicTestClasses(Orvex::ManagedImage& image);
// The maskable graphic and mask of the masking tests.
void DefineMaskTestClasses(Orvex::ManagedImage& image);

// A script that only hosts coroutines.
struct TweenHost : Orvex::ScriptBehaviourLayout {};

} // namespace OrvexEngine::UI
