// Assets/ui/TweenColor.cpp
#include "Assets/ui/TweenColor.h"

#include "Assets/ui/UITweenValues.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Looks the widget up at each call and gives it the blended colour; an object without a widget is
// left as it is.
void TweenColor::OnUpdate(float factor, bool) {
    if (UIWidget* widget = OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UIWidget>())
        widget->color = UITweenValues::Lerp(from, to, factor);
}

} // namespace Game
