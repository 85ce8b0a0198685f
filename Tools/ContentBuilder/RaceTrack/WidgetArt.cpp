// Tools/ContentBuilder/RaceTrack/WidgetArt.cpp
#include "Tools/ContentBuilder/RaceTrack/WidgetArt.h"

#include "Assets/ui/UILabelLayout.h"

#include "Assets/ui/UIWidget.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

namespace Game::WidgetArt {

Orvex::ScriptBehaviour* WidgetOn(Orvex::GameObject& object) {
    return static_cast<Orvex::ScriptBehaviour*>(object.QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
}

// Writes straight into the script's fields, so the widget has to be a UIWidget or derived from
// one. The position is relative to the parent.
void Place(Orvex::ScriptBehaviour& widget, const WidgetLook& look) {
    widget.GetGameObject()->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(look.x, look.y, 0.0f));
    auto& layout = *reinterpret_cast<UIWidget*>(widget.GetInstance());
    layout.width = look.width;
    layout.height = look.height;
    layout.depth = look.depth;
    layout.color = look.color;
}

void SetLayerBelow(Orvex::Transform& root, int32_t layer) {
    Orvex::GameObject* object = root.GetGameObject();
    // Returns before the children are visited, so everything below the tutorial keeps its layer
    // too.
    if (static_cast<int32_t>(object->GetLayer()) == RaceTrack::kTutorialLayer)
        return;
    object->SetLayer(static_cast<uint32_t>(layer));
    for (size_t child = 0; child < root.GetChildrenCount(); ++child)
        SetLayerBelow(*root.GetChild(child), layer);
}

int32_t AlignmentOf(std::string_view path) {
    constexpr std::string_view kCaption = "/Label";
    // A bare "/Label" has no holder to judge by and stays at the left.
    if (path.size() <= kCaption.size() || path.substr(path.size() - kCaption.size()) != kCaption)
        return static_cast<int32_t>(UILabelAlignment::Left);
    const std::string_view holder = path.substr(0, path.size() - kCaption.size());
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole holder is the parent.
    // "Top/ButtonPause/Label" gives "ButtonPause", which is centred; "Options/Sound/Label" gives
    // "Sound", which starts at the left.
    const std::string_view parent = holder.substr(holder.rfind('/') + 1);
    const bool caption = parent == "Sprite" || parent.starts_with("Button") || parent.starts_with("Header") ||
                         parent.starts_with("NextButton");
    return static_cast<int32_t>(caption ? UILabelAlignment::Centre : UILabelAlignment::Left);
}

} // namespace Game::WidgetArt
