// Classes/Tests/PopupLabelCheck.cpp
#include "Classes/Tests/PopupLabelCheck.h"

#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdio>

namespace Game {
namespace {

// A rectangle of the widget's space in the world's, as the screens' widgets stand unturned.
UIRect InWorld(const OrvexEngine::Transform& at, const UIRect& own) {
    // Two opposite corners stand for the whole rectangle, which holds only while the transform
    // does not turn it; a turned one would need all four corners.
    const OrvexEngine::Vector3 low = at.TransformPoint({own.minX, own.minY, 0});
    const OrvexEngine::Vector3 high = at.TransformPoint({own.maxX, own.maxY, 0});
    return {low.x, low.y, high.x, high.y};
}

// Each edge of the inner rectangle may pass the outer one by the slack: against a maxX of 100, an
// edge at 100.005 still passes and one at 100.02 does not.
bool Inside(const UIRect& inner, const UIRect& outer) {
    // Within a pixel's rounding of the world's scale.
    constexpr float kSlack = 0.01f;
    return inner.minX >= outer.minX - kSlack && inner.maxX <= outer.maxX + kSlack &&
           inner.minY >= outer.minY - kSlack && inner.maxY <= outer.maxY + kSlack;
}

std::string Describe(const UIRect& r) {
    // The buffer bounds the text: longer output is cut at 95 characters and still ends in a null.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)-(%.2f, %.2f)", r.minX, r.minY, r.maxX, r.maxY);
    return text;
}

// The labels below the object, depth first, the first outside the ground answered.
std::optional<std::string> Walk(const OrvexEngine::Transform& at, const std::string& path, const UIRect& ground) {
    for (int32_t i = 0; i < at.childCount(); ++i) {
        const OrvexEngine::Transform child = at.GetChild(i);
        // Skipping a hidden child skips everything below it too, as the recursion further down is
        // not reached.
        if (!child.gameObject().activeInHierarchy())
            continue;
        const std::string named = path + "/" + Orvex::ManagedStringToUTF8(child.gameObject().name());
        UILabel* label = child.gameObject().GetComponent<UILabel>();
        // A null or empty text cannot run out of the ground, so it passes, but the object's own
        // children are still walked.
        if (label != nullptr && label->text != nullptr && label->text->m_Length > 0) {
            label->Fill();
            const UIRect drawn = InWorld(child, label->GetDrawnRect());
            if (!Inside(drawn, ground))
                return named + ": its text " + Describe(drawn) + " runs out of the pop-up's " + Describe(ground);
        }
        // The ground goes down unchanged, already in world space, so labels at any depth are
        // measured against the same rectangle.
        if (std::optional<std::string> outside = Walk(child, named, ground))
            return outside;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LabelOutsideItsPopup(const OrvexEngine::GameObject& popup) {
    if (!popup || !popup.activeInHierarchy())
        return std::string("the pop-up does not show");
    const OrvexEngine::Transform groundAt = popup.transform().Find("Sprite_bg");
    UISprite* ground = groundAt ? groundAt.gameObject().GetComponent<UISprite>() : nullptr;
    // Without a ground there is nothing to measure against, so this answers a reason instead of
    // none, which would read as a pass.
    if (ground == nullptr)
        return std::string("the pop-up has no ground");
    // The walk starts at the pop-up's children, so a label on the pop-up object itself is not
    // measured.
    return Walk(popup.transform(), Orvex::ManagedStringToUTF8(popup.name()), InWorld(groundAt, ground->GetRect()));
}

} // namespace Game
