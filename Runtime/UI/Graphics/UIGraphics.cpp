// Runtime/UI/Graphics/UIGraphics.cpp
#include "Runtime/UI/Graphics/UIGraphics.h"

#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/Image.h"
#include "Runtime/UI/Graphics/RawImage.h"
#include "Runtime/UI/Graphics/Text.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"

namespace OrvexEngine::UI {
namespace {

// Hooks the drawn graphics into the UI assembly: registration sets up the layout rebuilder first,
// then hands over a callback that defines the image, raw image and text classes.
void DefineUIGraphics(Orvex::ManagedImage& image) {
    DefineImage(image);
    DefineRawImage(image);
    DefineText(image);
}

} // namespace

void RegisterUIGraphics() {
    LayoutRebuilder::Register();
    AddUIAssemblyClasses(&DefineUIGraphics);
}

} // namespace OrvexEngine::UI
