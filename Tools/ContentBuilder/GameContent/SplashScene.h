// Tools/ContentBuilder/GameContent/SplashScene.h
#pragma once
#include <string>

namespace Orvex {

class DemoContent;

// The global managers into the content, their scripting manager listing every assembly of the
// game's scripts.
bool AddGameManagers(DemoContent& content);

// The global managers and the game's first scene, "Splash": its camera and the splash picture,
// whose controller loads "Initial" and stays until the start-up removes it. The nickname panel's
// prefab is written as the first level's own assets, which its load reads whole, so that the
// resource manager finds it in every later scene. With a served folder the race track's scene is
// written there as its served bundle; the later scenes are written beside the path.
bool WriteSplashScene(const std::string& path, const std::string& servedFolder);

} // namespace Orvex
