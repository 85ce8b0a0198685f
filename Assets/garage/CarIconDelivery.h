// Assets/garage/CarIconDelivery.h
#pragma once
// What the collection's cards and the car information pop-up do with a car icon the bundle loader
// delivers: the widget, when it still exists, draws it through a material of the kit's shader and
// is shown.
#include "Assets/startup/AssetBundleManager.h"

namespace Game {

struct UITexture;

OnTextureLoaded* DeliverCarIconTo(UITexture* widget);

} // namespace Game
