// Assets/lobby/Tests/DrawnQuads.cpp
#include "Assets/lobby/Tests/DrawnQuads.h"

#include "Assets/ui/UIRect.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

void AddBoxesUnder(const OrvexEngine::Transform& at, const OrvexEngine::Transform& camera, std::vector<DrawnQuad>& boxes) {
    if (!at.gameObject().activeInHierarchy())
        return;
    if (const UIWidget* widget = at.gameObject().GetComponent<UIWidget>()) {
        const UIRect rect = widget->GetRect();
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

bool DrawnQuad::Inside(float minX, float minY, float maxX, float maxY) const {
    for (const OrvexEngine::Vector3& corner : corners)
        if (corner.x < minX || corner.x > maxX || corner.y < minY || corner.y > maxY)
            return false;
    return true;
}

std::vector<DrawnQuad> WidgetBoxesUnder(const OrvexEngine::GameObject& under, const OrvexEngine::GameObject& camera) {
    std::vector<DrawnQuad> boxes;
    AddBoxesUnder(under.transform(), camera.transform(), boxes);
    return boxes;
}

} // namespace Game
