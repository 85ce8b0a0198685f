// Assets/startup/RenderFrontThanWidgets.cpp
#include "Assets/startup/RenderFrontThanWidgets.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// An object without a renderer is passed over, so plain grouping objects may stand among the
// children.
void SetQueue(OrvexEngine::Renderer renderer, int32_t queue) {
    if (renderer)
        renderer.material().renderQueue(queue);
}

} // namespace

// The queue is applied once, at Start. Children attached later, or a _RenderQueue changed
// afterwards, have no effect until something sets the materials again.
void RenderFrontThanWidgets::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    SetQueue(self.renderer(), _RenderQueue);
    const OrvexEngine::Transform transform = self.transform();
    // GetChild reaches one level down, so a renderer on a grandchild keeps its own queue.
    for (int32_t i = 0; i < transform.childCount(); ++i)
        SetQueue(transform.GetChild(i).renderer(), _RenderQueue);
}

// Construct supplies 4000 as the starting value; being serialized, the field can carry another
// value for each object.
ORVEX_SCRIPT_CLASS(RenderFrontThanWidgets) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RenderFrontThanWidgets")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(_RenderQueue);
}

} // namespace Game
