// Assets/ui/Tests/UITestScreen.cpp
#include "Assets/ui/Tests/UITestScreen.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Game::UITests {
using OrvexEngine::ScriptBehaviour;

// Builds a small UI scene by hand from objects made through m_Scene. AddSprite and AddLabel go
// through Add to AddObject, which makes, parents and places the object, and then fill in the
// component's fields. Sprites draw from the one atlas made here. The glyph source is set through a
// static call, and the destructor clears it whichever source was installed last.
UITestScreen::UITestScreen() {
    UIGlyphSource::Install(&m_Font);
    m_Panel = Add<UIPanel>("Panel", {"UIPanel"}, nullptr, 0, 0);
    m_Atlas = reinterpret_cast<UIAtlas*>(m_Scene.AddObject("Atlas", {"UIAtlas"}));
    m_Atlas->spriteMaterial = OrvexEngine::Material::New(m_Shader.GetShader());
    m_Atlas->spriteMaterial.mainTexture(OrvexEngine::Texture2D::New(64, 32));
    m_Atlas->sprites = static_cast<ArrayOf<UIAtlasSprite*>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<UIAtlasSprite*>(), 2));
    // Sprite rows count from the top, texture rows from the bottom: "button" at y 0, 8 high,
    // covers rows 24 to 31 of 32.
    m_Atlas->sprites->begin()[0] = UIAtlasSprite::New("button", 16, 0, 32, 8);
    m_Atlas->sprites->begin()[1] = UIAtlasSprite::New("white", 0, 16, 16, 16);
}

UITestScreen::~UITestScreen() {
    UIGlyphSource::Install(nullptr);
    // The texture goes before the material, since it is looked up through the atlas whose material
    // holds it.
    OrvexEngine::Object::DestroyImmediate(AtlasTexture());
    OrvexEngine::Object::DestroyImmediate(m_Atlas->spriteMaterial);
}

OrvexEngine::Texture2D UITestScreen::AtlasTexture() const {
    return OrvexEngine::Texture2D::FromManagedReference(m_Atlas->GetTexture().ToManagedObject());
}

Orvex::ScriptBehaviourLayout* UITestScreen::AddObject(const char* name, std::initializer_list<const char*> classes,
                                                      void* parent, float x, float y) {
    auto* layout = m_Scene.AddObject(name, classes);
    const OrvexEngine::Transform transform = ScriptBehaviour(layout).transform();
    // The cast is unchecked: the parent must be a component's layout, not a game object or
    // transform.
    if (parent != nullptr)
        transform.parent(ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(parent)).transform());
    // Placed after parenting, so that attaching cannot shift the position given.
    transform.position({x, y, 0});
    return layout;
}

UISprite* UITestScreen::AddSprite(void* parent, float x, float y, int32_t depth, const char* spriteName) {
    UISprite* sprite = Add<UISprite>("Sprite", {"UISprite"}, parent, x, y);
    sprite->depth = depth;
    sprite->atlas = m_Atlas;
    sprite->spriteName = OrvexEngine::String(spriteName);
    // Comes after the atlas and name, from which the size is taken: 32 x 8 for "button".
    sprite->MakePixelPerfect();
    return sprite;
}

UILabel* UITestScreen::AddLabel(void* parent, const char* text, bool markup) {
    UILabel* label = Add<UILabel>("Label", {"UILabel", "UILocalize"}, parent, 0, 0);
    label->width = 100;
    label->height = 20;
    label->markup = markup;
    label->text = OrvexEngine::String(text);
    return label;
}

} // namespace Game::UITests
