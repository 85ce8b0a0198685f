// Tools/ContentBuilder/EngineDemo/TextLevel.h
#pragma once
// Text in the built-in font: a GUI text at the screen's upper left, drawn by the GUI layer of a
// camera of its own, and a 3D text in front of that camera, drawn by its mesh renderer with the
// font's material from the built-in resources. Both show a row of full blocks, so that every pixel
// of their glyphs is lit.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Material;
class Object;

// Apart from the demo scene's and the cubes' cameras, so that no camera draws another's objects.
constexpr float kTextOffsetX = 40.0f;
// Where the GUI text hangs from, in viewport coordinates, and where the 3D text's middle stands
// before the camera.
constexpr float kGUITextX = 0.05f;
constexpr float kGUITextY = 0.95f;
constexpr float kTextMeshHeight = 1.7f;
constexpr float kTextMeshDepth = 5.0f;
// U+2588 four times: a block the whole height of the line.
constexpr const char* kTextBlocks = "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88";

// The text's objects in path ID order, destroyed with it.
class TextLevel {
public:
    TextLevel() = default;
    TextLevel(const TextLevel&) = delete;
    TextLevel& operator=(const TextLevel&) = delete;
    ~TextLevel();

    // The camera (its transform, a camera that clears nothing and a GUI layer), the GUI text and
    // the 3D text (its transform, mesh filter, mesh renderer and text mesh), all active. The
    // renderer's material is the built-in font's, a stand-in here that the level file refers to in
    // the built-in resources. The engine's classes must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }
    // The font material's stand-in, not written: the level refers to it under
    // kBuiltinFontMaterialPathID of the built-in resources file.
    int32_t GetFontMaterialInstanceID() const;

private:
    GameObject* AddGameObject(const char* name, float x, float y, float z);

    Material* m_FontMaterial = nullptr;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

} // namespace Orvex
