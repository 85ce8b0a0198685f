// Assets/ui/Tests/UITestScreen.h
#pragma once
// A screen of the tests: a panel at the origin, an atlas whose material holds a 64 x 32 texture
// with the sprites "button" (32 x 8 texels at (16, 0)) and "white" (16 x 16 at (0, 16)), and a
// grid font installed as the labels' glyph source.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Texture2D.h"

#include <initializer_list>

namespace Game::UITests {

class UITestScreen {
public:
    UITestScreen();
    ~UITestScreen();
    UITestScreen(const UITestScreen&) = delete;
    UITestScreen& operator=(const UITestScreen&) = delete;

    // A component of the first class on a new object under the parent (or at the root), at (x, y).
    template <typename Layout>
    Layout* Add(const char* name, std::initializer_list<const char*> classes, void* parent, float x, float y) {
        return reinterpret_cast<Layout*>(AddObject(name, classes, parent, x, y));
    }
    // Pixel-perfect.
    UISprite* AddSprite(void* parent, float x, float y, int32_t depth, const char* spriteName = "button");
    // 100 x 20 at the parent's origin, size 16, with a UILocalize beside it.
    UILabel* AddLabel(void* parent, const char* text, bool markup);
    int32_t AtlasID() const { return m_Atlas->spriteMaterial.GetInstanceID(); }
    OrvexEngine::Texture2D AtlasTexture() const;

    UITestShader m_Shader;
    KitScene m_Scene;
    GridGlyphSource m_Font;
    UIPanel* m_Panel = nullptr;
    UIAtlas* m_Atlas = nullptr;

private:
    Orvex::ScriptBehaviourLayout* AddObject(const char* name, std::initializer_list<const char*> classes,
                                            void* parent, float x, float y);
};

} // namespace Game::UITests
