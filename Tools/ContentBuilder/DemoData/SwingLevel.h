// Tools/ContentBuilder/DemoData/SwingLevel.h
#pragma once
// The objects that show legacy animation and its events: a game object whose animation plays its
// looping clip automatically, rising and falling, and whose clip's event calls the game's event
// reporter on it, which prints the event's text.
#include "Tools/ContentBuilder/DemoData/LevelObjects.h"

#include <vector>

namespace Orvex {

class AnimationClip;
class GameObject;
class ScriptAsset;

constexpr const char* kSwingClipName = "Swing";
constexpr const char* kSwingEventText = "swung";

// The swing's objects in path ID order, destroyed with it.
class SwingLevel {
public:
    SwingLevel() = default;
    SwingLevel(const SwingLevel&) = delete;
    SwingLevel& operator=(const SwingLevel&) = delete;
    ~SwingLevel();

    // The reporter's script asset, the clip, then the swinging game object with its animation and
    // the reporter. The engine's classes and a scripting manager that loaded the game assembly must
    // be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    ScriptAsset* m_Script = nullptr;
    AnimationClip* m_Clip = nullptr;
    GameObject* m_GameObject = nullptr;
    LevelObjects m_Objects;
};

} // namespace Orvex
