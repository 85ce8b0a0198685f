// Assets/lobby/Tests/DrawnQuads.cpp
#include "Assets/lobby/Tests/DrawnQuads.h"

#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

namespace Game {
namespace {

// Turns what the UI shows into four-cornered boxes in the camera's local space, so tests can
// compare positions whatever the objects' own transforms. DrawnQuadsOf takes them from the batches
// a panel has built, with the render queue of their draw call; WidgetBoxesUnder walks the object
// tree and takes each active widget's rectangle, drawn or not. Both go from local to world to
// camera space.
void AddBoxesUnder(const OrvexEngine::Transform& at, const OrvexEngine::Transform& camera, std::vector<DrawnQuad>& boxes) {
    if (!at.gameObject().activeInHierarchy())
        return;
    if (const UIWidget* widget = at.gameObject().GetComponent<UIWidget>()) {
        const UIRect rect = widget->GetRect();
        // Read with ys, the corners run from (minX, minY) up to maxY, across to maxX and back
        // down.
        const float xs[] = {rect.minX, rect.minX, rect.maxX, rect.maxX};
        const float ys[] = {rect.minY, rect.maxY, rect.maxY, rect.minY};
        DrawnQuad box;
        for (size_t corner = 0; corner < 4; ++corner)
            box.corners[corner] = camera.InverseTransformPoint(at.TransformPoint(xs[corner], ys[corner], 0));
        boxes.push_back(box);
    }
    for (int32_t child = 0; child < at.childCount(); ++child)
        AddBoxesUnder(at.GetChild(child), camera, boxes);
}

} // namespace

// One pass of the late updates alone, without running a whole frame.
void RunLateUpdates() {
    Orvex::GetLateBehaviourManager()->Update();
}

// Edges count as inside, depth is ignored, and one corner outside is enough to fail.
bool DrawnQuad::Inside(float minX, float minY, float maxX, float maxY) const {
    for (const OrvexEngine::Vector3& corner : corners)
        if (corner.x < minX || corner.x > maxX || corner.y < minY || corner.y > maxY)
            return false;
    return true;
}

std::vector<DrawnQuad> DrawnQuadsOf(const OrvexEngine::GameObject& panelObject, const OrvexEngine::GameObject& camera) {
    std::vector<DrawnQuad> quads;
    // An inactive object or one without a panel gives an empty result, not an error.
    UIPanel* panel = panelObject.activeInHierarchy() ? panelObject.GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr)
        return quads;
    const OrvexEngine::Transform space = panelObject.transform();
    for (const UIDrawBatch& batch : panel->GetBatches()) {
        const UIDrawCall* call = panel->GetDrawCall(batch.material, batch.occurrence);
        // A batch without a draw call still yields its quads, with queue 0.
        const int32_t queue = call != nullptr ? call->GetMaterial().renderQueue() : 0;
        const std::vector<Orvex::Vector3Layout>& positions = batch.quads.GetPositions();
        // Four positions make a quad and an incomplete rest is dropped: ten positions give quads
        // at 0 and 4.
        for (size_t first = 0; first + 4 <= positions.size(); first += 4) {
            DrawnQuad quad;
            quad.renderQueue = queue;
            for (size_t corner = 0; corner < 4; ++corner) {
                const Orvex::Vector3Layout& p = positions[first + corner];
                quad.corners[corner] = camera.transform().InverseTransformPoint(space.TransformPoint(p.x, p.y, p.z));
            }
            quads.push_back(quad);
        }
    }
    return quads;
}

std::vector<DrawnQuad> WidgetBoxesUnder(const OrvexEngine::GameObject& under, const OrvexEngine::GameObject& camera) {
    std::vector<DrawnQuad> boxes;
    AddBoxesUnder(under.transform(), camera.transform(), boxes);
    return boxes;
}

} // namespace Game
