// Tools/ContentBuilder/DemoData/CanvasLevel.h
#pragma once
// The demo level's canvases: an overlay canvas, a camera canvas of the corner's own camera and a
// world canvas before that camera, each with one square whose script fills it in the colour of its
// canvas's render mode as the level starts.
#include "Tools/ContentBuilder/DemoData/LevelObjects.h"

#include <vector>

namespace Orvex {

class Camera;
class GameObject;
class ScriptAsset;
class Transform;

namespace UI {
class Canvas;
}

class CanvasLevel {
public:
    CanvasLevel() = default;
    CanvasLevel(const CanvasLevel&) = delete;
    CanvasLevel& operator=(const CanvasLevel&) = delete;
    ~CanvasLevel();

    // The engine's classes and the scripting manager must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    // A game object with a rect transform, under the parent when one is given.
    GameObject* AddUIObject(const char* name, Transform* parent);
    UI::Canvas* AddCanvas(const char* name, int32_t mode, Camera* camera);
    bool AddSquare(UI::Canvas& canvas, const ScriptAsset& script, float x, float y);
    Camera* AddCamera();

    std::vector<GameObject*> m_GameObjects;
    ScriptAsset* m_Script = nullptr;
    LevelObjects m_Objects;
};

} // namespace Orvex
