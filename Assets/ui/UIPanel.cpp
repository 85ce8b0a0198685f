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

template <typename Widget>
void Gather(UIPanel& panel, std::vector<UIDrawEntry>& entries) {
    const OrvexEngine::ScriptBehaviour self(&panel);
    auto* widgets =
        static_cast<ArrayOf<Widget*>*>(self.gameObject().template GetComponentsInChildren<Widget>());
    const OrvexEngine::Vector3 origin = self.transform().position();
    for (Widget* widget : *widgets) {
        const OrvexEngine::ScriptBehaviour script(widget);
        if (!script.enabled() || PanelOf(script.transform()) != &panel)
            continue;
        const int32_t key = widget->Fill();
        if (key == 0)
            continue;
        const OrvexEngine::Vector3 at = script.transform().position();
        entries.push_back({key, widget->depth, &widget->Geometry(), at.x - origin.x, at.y - origin.y, 1});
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
    Gather<UISprite>(*this, entries);
    Gather<UITexture>(*this, entries);
    Gather<UILabel>(*this, entries);
    std::optional<UIRect> clip;
    if (clipping)
        clip = UIRect::FromCenter(clipRange.x, clipRange.y, clipRange.z, clipRange.w);
    UIPanelState& state = m_State.Get();
    state.fill.Fill(std::move(entries), GetFinalAlpha(), clip);
    std::vector<UIPanelMesh> meshes;
    for (const UIDrawBatch& batch : state.fill.GetBatches()) {
        auto kept = std::find_if(state.meshes.begin(), state.meshes.end(),
                                 [&](const UIPanelMesh& entry) { return entry.key == batch.material; });
        if (kept != state.meshes.end()) {
            meshes.push_back(std::move(*kept));
            state.meshes.erase(kept);
        } else {
            meshes.push_back({batch.material, OrvexEngine::Mesh::New(), {}});
            meshes.back().mesh.MarkDynamic();
        }
        meshes.back().writer.Write(batch.quads, meshes.back().mesh);
    }
    for (const UIPanelMesh& unused : state.meshes)
        OrvexEngine::Object::DestroyImmediate(unused.mesh);
    state.meshes = std::move(meshes);
}

OrvexEngine::Mesh UIPanel::GetMesh(int32_t key) {
    for (const UIPanelMesh& entry : m_State.Get().meshes)
        if (entry.key == key)
            return entry.mesh;
    return {};
}

void UIPanel::OnDestroy() {
    if (m_State.IsMade())
        for (const UIPanelMesh& entry : m_State.Get().meshes)
            OrvexEngine::Object::DestroyImmediate(entry.mesh);
    m_State.Release();
}

} // namespace Game
