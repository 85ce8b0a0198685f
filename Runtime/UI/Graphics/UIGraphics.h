// Runtime/UI/Graphics/UIGraphics.h
#pragma once
// Adds the drawn graphics (images, raw images, texts) to the UI library's assembly, after the layout's
// classes whose interfaces they implement.

namespace OrvexEngine::UI {

void RegisterUIGraphics();

} // namespace OrvexEngine::UI
