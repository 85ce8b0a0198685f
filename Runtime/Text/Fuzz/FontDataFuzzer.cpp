// A dynamic font's face data as a bundle carries it, fed arbitrary bytes: the first byte chooses the
// bytes alone, or bit flips laid over the system's monospaced font so that most inputs reach its
// glyphs. Every outcome must be glyphs in the font's atlas or a reported refusal, never a fault.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Text/Font.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace Orvex;

int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

std::vector<char> g_Template;

void Exercise(Font& font) {
    for (const int32_t character : {int32_t('A'), int32_t('g'), 0x00E9, 0x4E2D})
        for (const int32_t style : {0, 1}) {
            font.AddCharacterToTexture(character, 16, style);
            font.GetCharacterAdvance(character, 16, style);
        }
    font.HasCharacter('W');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardConsoleText);
    RegisterTextureClassCallbacks();
    RegisterTexture2DClassCallbacks();
    RegisterFontClassCallbacks();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    TextureImageServices::Install();
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    g_Template.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<char> bytes(data + 1, data + size);
    if (data[0] % 2 != 0 && !g_Template.empty()) {
        std::vector<char> image = g_Template;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            const size_t at = (size_t(uint8_t(bytes[i])) << 16 | size_t(uint8_t(bytes[i + 1])) << 8 |
                               size_t(uint8_t(bytes[i + 2]))) % image.size();
            image[at] ^= bytes[i + 3];
        }
        bytes.swap(image);
    }
    Texture2D* atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 16;
    font->m_FontData = std::move(bytes);
    font->m_Texture = PPtr<Texture>(atlas->GetInstanceID());
    font->OnLoaded(Font::kLoadedFromFile);
    Exercise(*font);
    DestroySingleObject(font);
    DestroySingleObject(atlas);
    return 0;
}
