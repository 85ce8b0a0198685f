// Assets/shop/RenderQueueModifier.cpp
#include "Assets/shop/RenderQueueModifier.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Object.h"

#include <algorithm>

namespace Game {

// Keeps an effect's renderers one render queue in front of or behind a widget's draw call. Start
// gathers the renderers once, so children added later are not moved. FixedUpdate then follows the
// widget's queue and touches the renderers only when the wanted queue changes, and OnDestroy
// destroys the material copies gathered on the way.
void RenderQueueModifier::Start() {
    auto* found = static_cast<ArrayOf<OrvexEngine::Renderer>*>(
        OrvexEngine::ScriptBehaviour(this).gameObject().GetComponentsInChildren<OrvexEngine::Renderer>());
    std::vector<OrvexEngine::Renderer>& renderers = _renderers.Get();
    renderers.clear();
    if (found != nullptr)
        renderers.assign(found->begin(), found->end());
}

void RenderQueueModifier::FixedUpdate() {
    if (m_target == nullptr || !OrvexEngine::ScriptBehaviour(m_target))
        return;
    const UIDrawCall* drawCall = m_target->drawCall();
    const OrvexEngine::Material drawn = drawCall != nullptr ? drawCall->GetMaterial() : OrvexEngine::Material();
    if (!drawn)
        return;
    // A widget drawn at queue 3000 gives 3001 for FRONT and 2999 for any other type.
    const int32_t queue = drawn.renderQueue() + (m_type == FRONT ? 1 : -1);
    if (queue == _lastQueue)
        return;
    _lastQueue = queue;
    std::vector<OrvexEngine::Material>& copies = m_Copies.Get();
    for (const OrvexEngine::Renderer& renderer : _renderers.Get()) {
        const OrvexEngine::Material material = renderer ? renderer.material() : OrvexEngine::Material();
        if (!material)
            continue;
        material.renderQueue(queue);
        // The next queue change meets the same copies again; listing each one once keeps the list
        // from growing and has OnDestroy destroy it once.
        if (std::find(copies.begin(), copies.end(), material) == copies.end())
            copies.push_back(material);
    }
}

void RenderQueueModifier::OnDestroy() {
    // A copy that is already gone tests false and is skipped.
    for (const OrvexEngine::Material& copy : m_Copies.Get())
        if (copy)
            OrvexEngine::Object::DestroyImmediate(copy);
    m_Copies.Get().clear();
}

ORVEX_SCRIPT_CLASS(RenderQueueModifier) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RenderQueueModifier")
        ORVEX_SERIALIZED_FIELD(m_target)
        ORVEX_SERIALIZED_FIELD(m_type)
        ORVEX_FIELD(_renderers)
        ORVEX_FIELD(_lastQueue)
        ORVEX_FIELD(m_Copies)
        .Finalizer<&Self::Finalize>();
}

} // namespace Game
