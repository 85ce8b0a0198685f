/*
 * Builds the world that the font tests run in: the classes are registered once per process, and
 * each test then gets its own recording device, the texture image services and a 4096-pixel
 * texture limit. The two makers fill Font objects field by field and call OnLoaded last, so a test
 * receives a font that has been through loading. Objects passed to Own live until TearDown, which
 * destroys them while the device is still installed and then puts the shared state back.
 */
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"

#include <fstream>
#include <iterator>
#include <mutex>

namespace Orvex {

ORVEX_DECLARE_CLASS(Renderer)

const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// A file that cannot be opened gives an empty vector, not an error, because the stream iterator
// then equals the end at once.
std::vector<char> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

void RegisterFontTestClasses() {
    static std::once_flag once;
    // SetUp runs for each test, but the class tables belong to the process, so the registration
    // must happen only on the first call.
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterFontClassCallbacks();
        RegisterTextMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

} // namespace

void FontTest::SetUp() {
    RegisterFontTestClasses();
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
    TextureImageServices::Install();
    // The caps are shared by the whole process and some tests lower the limit themselves, so the
    // old value is kept for TearDown.
    m_SavedMaxTextureSize = GetGfxDeviceCaps().maxTextureSize;
    GetGfxDeviceCaps().maxTextureSize = 4096;
}

void FontTest::TearDown() {
    TextMeshCache::Destroy();
    // Goes backwards because later objects refer to earlier ones: a dynamic font is owned after
    // its atlas and so is destroyed before it.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DestroyObjectHighLevel(*object, true);
    m_Objects.clear();
    FontFaces::ForgetInstalledFonts();
    GetGfxDeviceCaps().maxTextureSize = m_SavedMaxTextureSize;
    // Only the global pointer is cleared here; m_Device still owns the device until the fixture
    // itself is destroyed.
    SetGfxDevice(nullptr);
}

Font& FontTest::MakeDynamicFont(const std::string& path, int32_t fontSize) {
    Texture2D* atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    Own(*atlas);
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*font);
    font->Reset();
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = fontSize;
    font->m_FontData = ReadFileBytes(path);
    font->m_Texture = PPtr<Texture>(atlas->GetInstanceID());
    font->m_FontNames = {"Arial"};
    // Runs after the bytes, size and atlas are set, since loading works from these fields.
    font->OnLoaded(Font::kLoadedFromFile);
    return *font;
}

Font& FontTest::MakeFixedFont() {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*font);
    font->Reset();
    font->m_FontSize = 10;
    font->m_LineSpacing = 12.0f;
    font->m_AsciiStartOffset = 0;
    // All letters share one uv rectangle, so tests can tell them apart by index but not by texture
    // place. The quad is 8 wide while the advance is 10, and it spans y from 8 down to -2.
    for (int32_t c = 'A'; c <= 'Z'; ++c) {
        CharacterInfo info;
        info.index = c;
        info.uv = Rectf{0.0f, 0.0f, 0.5f, 0.5f};
        info.vert = Rectf{0.0f, 8.0f, 8.0f, -10.0f};
        info.width = 10.0f;
        font->m_CharacterRects.push_back(info);
    }
    CharacterInfo space;
    space.index = ' ';
    space.width = 5.0f;
    font->m_CharacterRects.push_back(space);
    KerningPair pair;
    pair.characters = KerningCharacters{'A', 'V'};
    pair.amount = -3.0f;
    font->m_KerningValues.push_back(pair);
    font->OnLoaded(Font::kLoadedFromFile);
    return *font;
}

} // namespace Orvex
