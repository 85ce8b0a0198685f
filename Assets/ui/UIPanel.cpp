// Assets/ui/UIPanel.cpp
#include "Assets/ui/UIPanel.h"

#include "Assets/ui/UIAtlasState.h"
#include "Assets/ui/UIPanelTextRefresh.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Game {
namespace {

using OrvexEngine::ScriptBehaviour;
using OrvexEngine::Transform;

// How many times panels appeared, went or moved: a panel whose list of the panels above it is
// older finds them again.
uint32_t g_PanelsMoved = 1;
// Every panel's draws.
uint32_t g_PanelDraws = 0;
// The round of the panels' late steps, one a frame.
uint32_t g_LateStepRound = 1;

// Whether the material draws with the kit's own shader, which blends by the source's alpha: what it
// draws at alpha 0 leaves the pixels as they were.
bool BlendsByItsAlpha(OrvexEngine::Material material) {
    const OrvexEngine::Shader shader = material ? material.shader() : OrvexEngine::Shader();
    Orvex::ManagedString* name = shader ? shader.name() : nullptr;
    if (name == nullptr)
        return false;
    const std::string_view expected = kUIShaderName;
    const auto* chars = reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(name));
    return static_cast<size_t>(name->m_Length) == expected.size() &&
           std::equal(expected.begin(), expected.end(), chars,
                      [](char wanted, char16_t held) { return static_cast<char16_t>(wanted) == held; });
}

} // namespace

UIPanel* UIPanel::Of(Transform transform) {
    for (Transform at = transform; at; at = at.parent())
        if (UIPanel* panel = at.GetComponent<UIPanel>())
            return panel;
    return nullptr;
}

void UIPanel::PanelsMoved() {
    ++g_PanelsMoved;
}

const std::vector<UIPanel*>& UIPanel::PanelsAbove() {
    UIPanelState& state = m_State.Get();
    if (state.aboveFoundAt == g_PanelsMoved)
        return state.above;
    state.above.clear();
    Transform at = ScriptBehaviour(this).transform().parent();
    while (at) {
        UIPanel* above = Of(at);
        if (above == nullptr)
            break;
        state.above.push_back(above);
        at = ScriptBehaviour(above).transform().parent();
    }
    state.aboveFoundAt = g_PanelsMoved;
    return state.above;
}

float UIPanel::GetFinalAlpha() {
    float result = alpha;
    for (const UIPanel* above : PanelsAbove())
        result *= above->alpha;
    return result;
}

UIPanelDrawn UIPanel::Settings() {
    return {depth, clipping, clipRange, GetFinalAlpha(), m_State.Get().object.layer()};
}

void UIPanel::CountRound() {
    UIPanelState& state = m_State.Get();
    if (state.steppedIn == g_LateStepRound) {
        ++g_LateStepRound;
        UIAtlasState::StartRound();
    }
    state.steppedIn = g_LateStepRound;
}

void UIPanel::LateUpdate() {
    UIPanelState& state = m_State.Get();
    CountRound();
    UIWidget::AdoptOrphans();
    if (m_WidgetsChanged || !state.widgets.IsGathered()) {
        Refill();
        return;
    }
    const bool changed = state.widgets.Update(*this, state.space);
    // A move may have come from a parent set unannounced above the panel.
    if (state.widgets.HasMoved())
        state.aboveFoundAt = 0;
    if (m_WidgetsChanged)
        Refill();
    else if (changed || !(Settings() == state.drawn))
        Draw();
}

void UIPanel::Refill() {
    UIPanelState& state = m_State.Get();
    m_WidgetsChanged = false;
    const ScriptBehaviour self(this);
    state.space = self.transform();
    state.object = self.gameObject();
    state.widgets.Gather(*this);
    Draw();
}

void UIPanel::Draw() {
    UIPanelState& state = m_State.Get();
    state.drawnAt = ++g_PanelDraws;
    state.drawn = Settings();
    std::optional<UIRect> clip;
    if (clipping)
        clip = UIRect::FromCenter(clipRange.x, clipRange.y, clipRange.z, clipRange.w);
    std::vector<UIDrawEntry> entries = state.widgets.GetEntries();
    std::vector<int32_t> alphaBlended;
    for (const UIDrawEntry& entry : entries)
        if (std::find(alphaBlended.begin(), alphaBlended.end(), entry.material) == alphaBlended.end() &&
            BlendsByItsAlpha(state.widgets.GetMaterial(entry.material)))
            alphaBlended.push_back(entry.material);
    state.fill.Fill(std::move(entries), state.drawn.alpha, clip, alphaBlended);
    std::vector<UIDrawCall> drawCalls;
    for (const UIDrawBatch& batch : state.fill.GetBatches()) {
        auto kept = std::find_if(state.drawCalls.begin(), state.drawCalls.end(), [&](const UIDrawCall& call) {
            return call.GetKey() == batch.material && call.GetOccurrence() == batch.occurrence;
        });
        if (kept != state.drawCalls.end()) {
            drawCalls.push_back(std::move(*kept));
            state.drawCalls.erase(kept);
        } else {
            drawCalls.emplace_back(batch.material, batch.occurrence);
        }
        drawCalls.back().Draw(batch.quads, state.widgets.GetMaterial(batch.material), state.space,
                              UIDrawCall::RenderQueueOf(depth, drawCalls.size() - 1));
    }
    for (UIDrawCall& unused : state.drawCalls)
        unused.Release(true);
    state.drawCalls = std::move(drawCalls);
}

const UIDrawCall* UIPanel::GetDrawCall(int32_t key, int32_t occurrence) {
    for (const UIDrawCall& call : m_State.Get().drawCalls)
        if (call.GetKey() == key && call.GetOccurrence() == occurrence)
            return &call;
    return nullptr;
}

const UIDrawCall* UIPanel::DrawCallOf(const UIWidget& widget) {
    const UIPanelState& state = m_State.Get();
    const std::optional<size_t> batch = state.fill.BatchOf(&widget);
    return batch && *batch < state.drawCalls.size() ? &state.drawCalls[*batch] : nullptr;
}

OrvexEngine::Mesh UIPanel::GetMesh(int32_t key) {
    const UIDrawCall* call = GetDrawCall(key);
    return call != nullptr ? call->GetMesh() : OrvexEngine::Mesh();
}

void UIPanel::OnEnable() {
    UIPanelTextRefresh::Add(*this);
    // Widgets below it that the panel above drew may be its own now.
    m_WidgetsChanged = true;
    if (UIPanel* above = Of(ScriptBehaviour(this).transform().parent()))
        above->m_WidgetsChanged = true;
    PanelsMoved();
    ShowDrawCalls(true);
}

void UIPanel::OnDisable() {
    UIPanelTextRefresh::Remove(*this);
    ShowDrawCalls(false);
}

// Its batches are objects of their own below it, which a disabled panel must not leave drawing.
void UIPanel::ShowDrawCalls(bool shown) {
    if (!m_State.IsMade())
        return;
    for (UIDrawCall& call : m_State.Get().drawCalls)
        if (const OrvexEngine::GameObject object = call.GetObject())
            object.SetActive(shown);
}

void UIPanel::Finalize() {
    // Its object went long before, and its batches' objects with it unless they stayed behind.
    ReleaseAll(true);
}

void UIPanel::ReleaseAll(bool immediate) {
    UIPanelTextRefresh::Remove(*this);
    if (m_State.IsMade())
        for (UIDrawCall& call : m_State.Get().drawCalls)
            call.Release(immediate);
    m_State.Release();
}

void UIPanel::OnTransformParentChanged() {
    PanelsMoved();
}

void UIPanel::OnDestroy() {
    // The children go with the panel's game object, or at frame end when only the panel goes.
    ReleaseAll(false);
    // Its widgets fall to the panel above.
    if (UIPanel* above = Of(ScriptBehaviour(this).transform().parent()))
        above->m_WidgetsChanged = true;
    PanelsMoved();
}

} // namespace Game
