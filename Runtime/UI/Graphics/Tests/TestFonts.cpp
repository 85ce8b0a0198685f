// Runtime/UI/Graphics/Tests/TestFonts.cpp
#include "Runtime/UI/Graphics/Tests/TestFonts.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/TextFormatChange.h"

#include <fstream>
#include <iterator>

namespace OrvexEngine::UI {

// The texture limit is saved and replaced before the font library starts, and the destructor
// undoes the steps in reverse. NewFont records the fonts it makes in m_Made, and the two makers
// fill them in and finish with OnLoaded.
TestFonts::TestFonts() : m_SavedMaxTextureSize(Orvex::GetGfxDeviceCaps().maxTextureSize) {
    Orvex::GetGfxDeviceCaps().maxTextureSize = 4096;
    Orvex::Font::InitializeClass();
}

TestFonts::~TestFonts() {
    // The fonts' faces close before the library does.
    for (Orvex::Object* made : m_Made)
        Orvex::DestroySingleObject(made);
    Orvex::Font::CleanupClass();
    Orvex::GetGfxDeviceCaps().maxTextureSize = m_SavedMaxTextureSize;
}

Orvex::Font& TestFonts::NewFont(int32_t size) {
    auto* font = static_cast<Orvex::Font*>(
        Orvex::Object::Produce(Orvex::Font::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    // Recorded before it is filled in, so the destructor destroys it however far the setup gets.
    m_Made.push_back(font);
    font->Reset();
    font->m_FontSize = size;
    return *font;
}

Orvex::Font& TestFonts::MakeDynamicFont() {
    Orvex::Font& font = NewFont(16);
    font.m_ConvertCase = Orvex::Font::kDynamicConvertCase;
    // The glyphs come from the system's installed DejaVu Sans, so the tests using this font depend
    // on that path.
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font.m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    Orvex::Texture2D* atlas = Orvex::NewTexture2DObject(Orvex::Texture2D::kAwakeFromCode, Orvex::kMemBaseObject);
    m_Made.push_back(atlas);
    atlas->InitTexture(4, 4, Orvex::kTexFormatRGBA32, 0, 1);
    // The font refers to its atlas by instance ID, so the atlas is recorded in m_Made separately
    // to be destroyed too.
    font.m_Texture = Orvex::PPtr<Orvex::Texture>(atlas->GetInstanceID());
    font.m_FontNames = {"Arial"};
    // Loading comes last, once the face bytes, atlas and names are in place.
    font.OnLoaded(Orvex::Font::kLoadedFromFile);
    return font;
}

Orvex::Font& TestFonts::MakeFixedFont(int32_t size) {
    Orvex::Font& font = NewFont(size);
    for (int32_t c = 'A'; c <= 'Z'; ++c) {
        Orvex::CharacterInfo info;
        info.index = c;
        info.uv = Orvex::Rectf{0.0F, 0.0F, 0.5F, 0.5F};
        // The negative height runs the quad down from 8 to -2. The letters share this box and the
        // uv above, so they differ just by index.
        info.vert = Orvex::Rectf{0.0F, 8.0F, 8.0F, -10.0F};
        info.width = 10.0F;
        font.m_CharacterRects.push_back(info);
    }
    font.OnLoaded(Orvex::Font::kLoadedFromFile);
    return font;
}

Font TestFonts::FacadeOf(Orvex::Font& font) {
    return Font(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(&font)));
}

} // namespace OrvexEngine::UI
