// Assets/ui/UIPanel.cpp
#include "Assets/ui/UIPanel.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <algorithm>

namespace Game {
namespace {

using OrvexEngine::Transform;

// The panel nearest above the transform, itself included.
UIPanel* PanelOf(Transform transform) {
    for (Transform at = transform; at; at = at.parent())
        if (UIPanel* panel = at.GetComponent<UIPanel>())
            return panel;
    return nullptr;
}

// The material each batch key draws with, as its first widget gave it.
struct BatchMaterial {
    int32_t key;
    OrvexEngine::Material material;
};

OrvexEngine::Material MaterialOf(const std::vector<BatchMaterial>& materials, int32_t key) {
    for (const BatchMaterial& entry : materials)
        if (entry.key == key)
            return entry.material;
    return {};
}

template <typename Widget>
void Gather(UIPanel& panel, std::vector<UIDrawEntry>& entries, std::vector<BatchMaterial>& materials) {
    const OrvexEngine::ScriptBehaviour self(&panel);
    auto* widgets =
        static_cast<ArrayOf<Widget*>*>(self.gameObject().template GetComponentsInChildren<Widget>());
    const Transform space = self.transform();
    for (Widget* widget : *widgets) {
        const OrvexEngine::ScriptBehaviour script(widget);
        if (!script.enabled() || PanelOf(script.transform()) != &panel)
            continue;
        const int32_t key = widget->Fill();
        if (key == 0)
            continue;
        if (!MaterialOf(materials, key))
            materials.push_back({key, widget->GetDrawMaterial()});
        const OrvexEngine::Vector3 at = space.InverseTransformPoint(script.transform().position());
        entries.push_back({key, widget->depth, &widget->Geometry(), at.x, at.y, 1});
    }
}

} // namespace

float UIPanel::GetFinalAlpha() {
    float result = alpha;
    Transform at = OrvexEngine::ScriptBehaviour(this).transform().parent();
    while (at) {
        UIPanel* above = PanelOf(at);
        if (above == nullptr)
            break;
        result *= above->alpha;
        at = OrvexEngine::ScriptBehaviour(above).transform().parent();
    }
    return result;
}

void UIPanel::Refill() {
    std::vector<UIDrawEntry> entries;
    std::vector<BatchMaterial> materials;
    Gather<UISprite>(*this, entries, materials);
    Gather<UITexture>(*this, entries, materials);
    Gather<UILabel>(*this, entries, materials);
    std::optional<UIRect> clip;
    if (clipping)
        clip = UIRect::FromCenter(clipRange.x, clipRange.y, clipRange.z, clipRange.w);
    UIPanelState& state = m_State.Get();
    state.fill.Fill(std::move(entries), GetFinalAlpha(), clip);
    const Transform space = OrvexEngine::ScriptBehaviour(this).transform();
    std::vector<UIDrawCall> drawCalls;
    for (const UIDrawBatch& batch : state.fill.GetBatches()) {
        auto kept = std::find_if(state.drawCalls.begin(), state.drawCalls.end(),
                                 [&](const UIDrawCall& call) { return call.GetKey() == batch.material; });
        if (kept != state.drawCalls.end()) {
            drawCalls.push_back(std::move(*kept));
            state.drawCalls.erase(kept);
        } else {
            drawCalls.emplace_back(batch.material);
        }
        drawCalls.back().Draw(batch.quads, MaterialOf(materials, batch.material), space,
                              UIDrawCall::RenderQueueOf(depth, drawCalls.size() - 1));
    }
    for (UIDrawCall& unused : state.drawCalls)
        unused.Release(true);
    state.drawCalls = std::move(drawCalls);
}

const UIDrawCall* UIPanel::GetDrawCall(int32_t key) {
    for (const UIDrawCall& call : m_State.Get().drawCalls)
        if (call.GetKey() == key)
            return &call;
    return nullptr;
}

OrvexEngine::Mesh UIPanel::GetMesh(int32_t key) {
    const UIDrawCall* call = GetDrawCall(key);
    return call != nullptr ? call->GetMesh() : OrvexEngine::Mesh();
}

void UIPanel::OnDestroy() {
    // The children go with the panel's game object, or at frame end when only the panel goes.
    if (m_State.IsMade())
        for (UIDrawCall& call : m_State.Get().drawCalls)
            call.Release(false);
    m_State.Release();
}

} // namespace Game
