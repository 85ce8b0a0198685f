// Tools/ContentBuilder/EngineDemo/PrimitivesLevel.h
#pragma once
// The demo level's primitives corner: the "Diffuse" shader, stored and named in the script mapper so
// that the default material finds it; a grey floor drawn in it, with a box collider and the game's
// collision reporter; the game's dropper, which makes a cube primitive above the floor as the level
// starts; a sun on the corner's layer with a lens flare whose texture is an atlas of four images; and
// a camera with a flare layer, in a strip of the screen below its top squares, that sees the corner's
// layer alone.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class Flare;
class GameObject;
class Object;
class Shader;

class PrimitivesLevel {
public:
    PrimitivesLevel() = default;
    PrimitivesLevel(const PrimitivesLevel&) = delete;
    PrimitivesLevel& operator=(const PrimitivesLevel&) = delete;
    ~PrimitivesLevel();

    // The engine's classes and the global managers must be up: the shader joins the script mapper.
    // False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    GameObject* AddGameObject(const char* name, float x, float y, float z);
    bool AddFloor(Shader& diffuse);
    bool AddDropper();
    bool AddCamera();
    Flare* AddFlare();
    bool AddSun(Flare& flare);
    template <class T>
    T* Keep(T* object);

    std::vector<Object*> m_Assets;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

} // namespace Orvex
