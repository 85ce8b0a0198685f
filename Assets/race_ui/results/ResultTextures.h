// Assets/race_ui/results/ResultTextures.h
#pragma once
// A picture from a served bundle on a texture widget of the race's screens (a crew portrait, a
// country's flag): the widget gets a material of the kit's unlit shader over it, when it still
// exists once the picture arrives.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <string>

namespace Game {

struct OnTextureLoaded;
struct UITexture;

// The loader's callback that puts the picture on the widget, when the widget still exists.
OnTextureLoaded* TextureOnto(UITexture* widget, bool pixelPerfect);

// Run on the owner and waited for; ends at once without the bundle manager, a name or the bundle in
// the server's bundle list (the loader's retry dialog would stop the screen for a picture). The name
// is taken by value: the caller's text is gone when the coroutine resumes.
Orvex::ManagedCoroutine LoadTextureOnto(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                        std::string name, bool pixelPerfect);

} // namespace Game
