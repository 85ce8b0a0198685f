// Assets/ui/TweenAlpha.cpp
#include "Assets/ui/TweenAlpha.h"

#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITweenValues.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Blends the alpha for the factor and hands it to whatever the object carries. The panel is looked
// up only when there is no widget, so with both the widget alone fades.
void TweenAlpha::OnUpdate(float factor, bool) {
    const float alpha = UITweenValues::Lerp(from, to, factor);
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(this).gameObject();
    if (UIWidget* widget = object.GetComponent<UIWidget>())
        widget->set_alpha(alpha);
    else if (UIPanel* panel = object.GetComponent<UIPanel>())
        panel->alpha = alpha;
}

} // namespace Game
