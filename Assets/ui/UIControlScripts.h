// Assets/ui/UIControlScripts.h
#pragma once
// The kit's controls, layouts, tweens and event camera, defined in the widget kit's assembly after
// its widgets and panels.

namespace Orvex {
class ManagedImage;
}

namespace Game {

void DefineUIControlClasses(Orvex::ManagedImage& image, const char* nameSpace);

} // namespace Game
