/*
 * Builds the built-in font as four linked objects and hands them to the file writer. The font
 * file's bytes are read once, measured with FreeType and then moved into the font object. The
 * objects are made in the order of their references: the shader and the texture, then the material
 * over both, then the font that names texture and material. Each one is put on the caller's list
 * as soon as it exists, so the caller can destroy it whether or not a later step fails.
 */
#include "Tools/ContentBuilder/EngineDemo/BuiltinFont.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontShaderSource.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>

namespace Orvex {

const char* const kBuiltinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {

// As the built-in resource table lists them.
constexpr int32_t kShaderPathID = 10101;
constexpr int32_t kTexturePathID = 10103;
constexpr int32_t kFontSize = 16;

// The line spacing and ascent of the face at the font's size, in pixels, as the font's layout reads
// them; false when FreeType cannot open the bytes.
bool MeasureFace(const std::vector<char>& bytes, float& lineSpacing, float& ascent) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    // FreeType reads the caller's bytes in place, so they must outlive the face. A pixel width of
    // 0 means the same as the height, here 16.
    bool measured = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                       static_cast<FT_Long>(bytes.size()), 0, &face) == 0 &&
                    FT_Set_Pixel_Sizes(face, 0, kFontSize) == 0;
    if (measured) {
        // FreeType gives these metrics in 64ths of a pixel: a height of 1216 becomes 19 pixels.
        lineSpacing = static_cast<float>(face->size->metrics.height) / 64.0f;
        ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    }
    // The face can be open even though measuring failed, when only setting the size was refused.
    // It has to be released before its library.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return measured;
}

// The class ID must be that of T, because the cast is unchecked.
template <class T>
T* Make(int32_t classID, std::vector<Object*>& made) {
    auto* object = static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    made.push_back(object);
    return object;
}

} // namespace

bool AddBuiltinFont(SerializedFileWriter& writer, const std::string& fontFile, std::vector<Object*>& made) {
    std::ifstream file(fontFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    float lineSpacing = 0.0f;
    float ascent = 0.0f;
    // A file that cannot be opened yields no bytes, so the empty check covers it. Nothing has been
    // made or added at this point.
    if (bytes.empty() || !MeasureFace(bytes, lineSpacing, ascent)) {
        PrintfConsole("The built-in font's file %s cannot be read\n", fontFile.c_str());
        return false;
    }

    auto* shader = Make<Shader>(Shader::kClassID, made);
    shader->SetName("Font");
    // The text alone is stored: the player parses it on load, against its device.
    shader->TextAsset::SetScript(kFontShaderSource);

    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    made.push_back(texture);
    texture->SetName("Font Texture");
    // One clear texel: a stored image the load accepts; the font sizes its atlas on first use.
    if (!texture->InitTexture(1, 1, kTexFormatAlpha8, 0, 1) || texture->GetRawImageData() == nullptr) {
        PrintfConsole("The built-in font's texture cannot be made\n");
        return false;
    }
    // Alpha8 holds one byte per texel, so this single byte is the whole image.
    texture->GetRawImageData()[0] = 0;

    Material* material = Material::CreateMaterial(*shader, 0);
    made.push_back(material);
    material->SetName("Font Material");
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    material->SetSavedTexture(mainTex, PPtr<Texture>(texture->GetInstanceID()));

    auto* font = Make<Font>(Font::kClassID, made);
    // Reset comes before the assignments, so that its defaults cannot replace them.
    font->Reset();
    font->SetName("Arial");
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = kFontSize;
    font->m_LineSpacing = lineSpacing;
    font->m_Ascent = ascent;
    // The bytes are moved, not copied, so the measuring has to be finished by now; the local
    // vector must not be read afterwards.
    font->m_FontData = std::move(bytes);
    font->m_FontNames = {"Arial"};
    font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
    font->m_DefaultMaterial = PPtr<Material>(material->GetInstanceID());

    // The chain stops at the first object the writer refuses, and the caller then gets false with
    // all four objects already on its list.
    return writer.AddObject(*material, kBuiltinFontMaterialPathID) && writer.AddObject(*shader, kShaderPathID) &&
           writer.AddObject(*font, kBuiltinFontPathID) && writer.AddObject(*texture, kTexturePathID);
}

} // namespace Orvex
