// Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h
#pragma once
// A canvas to put graphics under, engine sprites and textures made to measure, and the vertices a
// graphic last handed its canvas renderer.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/Sprite.h"
#include "Runtime/UI/UIVertex.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
class Object;
class Texture2D;
}

namespace OrvexEngine::UI {

class UIGraphicsTest : public testing::Test {
protected:
    UIGraphicsTest();
    ~UIGraphicsTest() override;

    // A rectangle of that size, pivot in the middle, under the canvas, with a canvas renderer.
    GameObject AddRect(float width, float height);
    // A texture of that size and a sprite over all of it (no trimming) with that border; at the
    // canvas's reference of 100 pixels per unit, a sprite pixel is one unit of the rectangle.
    Sprite MakeSprite(float width, float height, Orvex::Vector4Layout border = {}, float pixelsPerUnit = 100.0F);
    Texture2D MakeTexture(int32_t width, int32_t height);
    static Orvex::Texture2D& NativeOf(Texture2D texture);
    // The canvas update, as the engine runs it before drawing.
    static void Render();
    static std::vector<Orvex::UIVertex> VerticesOf(GameObject object);

    Game::KitScene m_Scene;
    GameObject m_Canvas;
    std::vector<Orvex::Object*> m_Made;
};

} // namespace OrvexEngine::UI
