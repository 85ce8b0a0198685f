// Tools/ContentBuilder/EngineDemo/CanvasLevel.h
#pragma once
// The demo level's canvases: an overlay canvas, a camera canvas of the corner's own camera and a
// world canvas before that camera, each with one square whose script fills it in the colour of its
// canvas's render mode as the level starts; the overlay also holds a button and a slider of the
// canvas UI library, which an event system with the touch module feeds, an input field whose
// label draws in the built-in font, and a scroll view.
#include "Runtime/Meshes/Vector2f.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <vector>

namespace Orvex {

class Camera;
class GameObject;
class ScriptAsset;
class ScriptBehaviour;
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
    // The font the input field's label refers to: the built-in font's file, loaded to play the
    // level in memory; a written level refers to the built-in resources' font in its place.
    int32_t GetFontInstanceID() const { return m_FontInstanceID; }

private:
    // A game object with a rect transform, under the parent when one is given.
    GameObject* AddUIObject(const char* name, Transform* parent);
    UI::Canvas* AddCanvas(const char* name, int32_t mode, Camera* camera);
    bool AddSquare(UI::Canvas& canvas, const ScriptAsset& script, float x, float y);
    Camera* AddCamera();
    // A component of the UI library's class; null, with a line, on failure.
    ScriptBehaviour* AddUIScript(GameObject& gameObject, const char* nameSpace, const char* className);
    // A UI object under the parent with a canvas renderer and an image, stretched over the parent
    // when no size is given.
    GameObject* AddImage(const char* name, Transform* parent, const Vector2f* size);
    bool AddControls(UI::Canvas& overlay);
    bool AddSlider(Transform* canvas);
    bool AddInputField(Transform* canvas);
    bool AddScrollView(Transform* canvas);
    // The built-in font's file rendered on demand, with its atlas; not among the level's objects.
    Object* AddFont();

    std::vector<GameObject*> m_GameObjects;
    ScriptAsset* m_Script = nullptr;
    std::vector<ScriptAsset*> m_UIScripts;
    std::vector<Object*> m_Assets;
    int32_t m_FontInstanceID = 0;
    LevelObjects m_Objects;
};

} // namespace Orvex
