// Tools/ContentBuilder/EngineDemo/SwingLevel.h
#pragma once
// The objects that show legacy animation and its events: a game object whose animation plays its
// looping clip automatically, rising and falling, and whose clip's event calls the game's event
// reporter on it, which prints the event's text.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <vector>

namespace Orvex {

class AnimationClip;
class GameObject;
class ScriptAsset;

constexpr const char* kSwingClipName = "Swing";
constexpr const char* kSwingEventText = "swung";
// The text of the swing that the demo's asset bundle carries, told apart from the level's.
constexpr const char* kBundledSwingEventText = "swung from the bundle";

// The swing's objects in path ID order, destroyed with it.
class SwingLevel {
public:
    SwingLevel() = default;
    SwingLevel(const SwingLevel&) = delete;
    SwingLevel& operator=(const SwingLevel&) = delete;
    ~SwingLevel();

    // The reporter's script asset, the clip, then the swinging game object with its animation and
    // the reporter. The engine's classes and a scripting manager that loaded the game assembly must
    // be up. The clip's event carries the text. False, with a line, on failure.
    bool Build(const char* eventText = kSwingEventText);

    const LevelObjects& GetObjects() const { return m_Objects; }
    GameObject* GetGameObject() const { return m_GameObject; }

private:
    ScriptAsset* m_Script = nullptr;
    AnimationClip* m_Clip = nullptr;
    GameObject* m_GameObject = nullptr;
    LevelObjects m_Objects;
};

} // namespace Orvex
