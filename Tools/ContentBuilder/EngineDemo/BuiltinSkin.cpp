// Tools/ContentBuilder/EngineDemo/BuiltinSkin.cpp
#include "Tools/ContentBuilder/EngineDemo/BuiltinSkin.h"

#include "OrvexEngine/GUISkinClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <array>
#include <cstring>

namespace Orvex {

namespace {

// Path IDs the writer stores the skin and its script under; AddBuiltinSkin uses them in its last
// step.
constexpr int32_t kSkinPathID = 11000;
constexpr int32_t kSkinScriptPathID = 12001;
// Alignments as the plain integers m_Alignment takes, counted row by row over a three-by-three
// grid: 4 is row 1, column 1, the middle.
constexpr int32_t kUpperLeft = 0;
constexpr int32_t kUpperCenter = 1;
constexpr int32_t kMiddleCenter = 4;
const ColorRGBAf kLightGrey{0.9f, 0.9f, 0.9f, 1.0f};
const ColorRGBAf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The controls' art: a fill inside a one-texel outline, square enough for the borders to keep it.
constexpr int32_t kArtSize = 16;

using Texel = std::array<uint8_t, 4>;

// One texture to make: its object name, the path ID it is stored under, and two colours as red,
// green, blue and alpha bytes.
struct SkinArt {
    const char* name;
    int32_t pathID;
    Texel fill;
    Texel outline;
};

// Indexes both kArt and the instance IDs handed to Dress, so the order here must match the rows of
// kArt. kArtCount stays last because it sizes both arrays.
enum ArtIndex { kBoxArt, kButtonArt, kButtonHoverArt, kButtonActiveArt, kWindowArt, kWarningArt, kArtCount };

// A new row needs its enumerator at the same position. A missing row would still compile, as a
// zeroed entry with a null name.
constexpr SkinArt kArt[kArtCount] = {
    {"box", 11001, {40, 40, 40, 160}, {110, 110, 110, 200}},
    {"button", 11006, {70, 70, 70, 220}, {140, 140, 140, 255}},
    {"button hover", 11003, {90, 90, 90, 230}, {170, 170, 170, 255}},
    {"button active", 11002, {40, 40, 40, 230}, {140, 140, 140, 255}},
    {"window", 11023, {30, 30, 30, 230}, {150, 150, 150, 255}},
    // The authorization dialog's warning icon.
    {"WarningSign", 10411, {240, 190, 20, 255}, {60, 40, 0, 255}},
};

// Paints one texture of kArtSize squared: of its 256 texels the 60 on the rim take the outline and
// the inner 196 the fill. Returns null, after a line in the log, when the texture or its image
// cannot be had.
Texture2D* MakeArt(const SkinArt& art) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (texture != nullptr && (!texture->InitTexture(kArtSize, kArtSize, kTexFormatRGBA32, 0, 1) ||
                               texture->GetRawImageData() == nullptr)) {
        // The caller has not seen this texture yet, so it is destroyed here rather than through
        // the made list.
        DestroySingleObject(texture);
        texture = nullptr;
    }
    if (texture == nullptr) {
        PrintfConsole("The GUI skin's texture %s cannot be made\n", art.name);
        return nullptr;
    }
    texture->SetName(art.name);
    // The pointer runs on through the rows without a gap, 16 * 16 * 4 = 1024 bytes, which relies
    // on one mip level of a four-byte format.
    uint8_t* texel = texture->GetRawImageData();
    for (int32_t y = 0; y < kArtSize; ++y)
        for (int32_t x = 0; x < kArtSize; ++x, texel += 4) {
            const bool edge = x == 0 || y == 0 || x == kArtSize - 1 || y == kArtSize - 1;
            std::memcpy(texel, (edge ? art.outline : art.fill).data(), 4);
        }
    return texture;
}

// Mind the order of the arguments: both horizontal sides come before the vertical ones, so 8, 8,
// 18, 8 puts the 18 at the top.
void SetOffset(RectOffset& offset, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    offset.m_Left = left;
    offset.m_Right = right;
    offset.m_Top = top;
    offset.m_Bottom = bottom;
}

// Reaches the native style behind a slot's managed style, so edits land in the skin itself. The
// slot must already hold a style with its m_Ptr set, which is why AddBuiltinSkin calls
// BuildStyleCache before Dress.
GUIStyle& Native(GUISkinLayout& skin, int32_t slot) {
    return *static_cast<GUIStyle*>(skin.m_Styles[slot]->m_Ptr);
}

// Light grey text on the controls, white on hovered buttons and window titles, with their art and
// the borders, padding and margins it is drawn for.
void Dress(GUISkinLayout& skin, const std::array<int32_t, kArtCount>& art) {
    using S = GUISkinMembers;
    // Backgrounds are stored as instance IDs. Borders of 6 on the 16-texel art leave 16 - 6 - 6 =
    // 4 texels in the middle to stretch.
    GUIStyle& box = Native(skin, S::kBox);
    box.m_Normal.m_Background = art[kBoxArt];
    box.m_Normal.m_TextColor = kLightGrey;
    SetOffset(box.m_Border, 6, 6, 6, 6);
    SetOffset(box.m_Padding, 6, 6, 4, 4);
    SetOffset(box.m_Margin, 4, 4, 4, 4);

    // Focus shares the hover art and its white text, so a focused button looks like a hovered one.
    GUIStyle& button = Native(skin, S::kButton);
    button.m_Alignment = kMiddleCenter;
    button.m_Normal.m_Background = art[kButtonArt];
    button.m_Hover.m_Background = art[kButtonHoverArt];
    button.m_Active.m_Background = art[kButtonActiveArt];
    button.m_Focused.m_Background = art[kButtonHoverArt];
    button.m_Normal.m_TextColor = kLightGrey;
    button.m_Hover.m_TextColor = kWhite;
    button.m_Active.m_TextColor = kLightGrey;
    button.m_Focused.m_TextColor = kWhite;
    SetOffset(button.m_Border, 6, 6, 6, 6);
    SetOffset(button.m_Padding, 8, 8, 4, 4);
    SetOffset(button.m_Margin, 4, 4, 4, 4);

    // A label gets no background, and so needs no border either.
    GUIStyle& label = Native(skin, S::kLabel);
    label.m_Alignment = kUpperLeft;
    label.m_Normal.m_TextColor = kLightGrey;
    SetOffset(label.m_Padding, 6, 6, 4, 4);
    SetOffset(label.m_Margin, 4, 4, 4, 4);

    GUIStyle& window = Native(skin, S::kWindow);
    window.m_Alignment = kUpperCenter;
    window.m_Normal.m_Background = art[kWindowArt];
    window.m_OnNormal.m_Background = art[kWindowArt];
    window.m_Normal.m_TextColor = kWhite;
    // Lifts the title into the strip the top padding keeps free of contents: 20 - 18 = 2 units
    // below the window's top.
    window.m_ContentOffset.y = -18.0f;
    SetOffset(window.m_Border, 8, 8, 18, 8);
    SetOffset(window.m_Padding, 8, 8, 20, 5);
}

} // namespace

// Makes the script, the skin behaviour and the art, dresses the skin's styles, then hands the
// script and skin to the writer. Each object joins made as soon as it exists, so the caller can
// destroy it after a failure too.
bool AddBuiltinSkin(SerializedFileWriter& writer, std::vector<Object*>& made) {
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    auto* klass = engine != nullptr ? reinterpret_cast<ScriptingClass*>(engine->FindClass("OrvexEngine", "GUISkin"))
                                    : nullptr;
    // Catches a missing assembly as well as a missing class, since klass is null in both cases.
    if (klass == nullptr) {
        PrintfConsole("The GUI skin class is missing\n");
        return false;
    }
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    script->SetName("GUISkin");
    made.push_back(script);
    auto* skin = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    made.push_back(skin);
    // The script must be set before GetInstance, whose result is read as the members of that
    // script's class.
    skin->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    auto* instance = reinterpret_cast<GUISkinMembers*>(skin->GetInstance());
    if (instance == nullptr) {
        PrintfConsole("The GUI skin cannot be made\n");
        return false;
    }
    skin->SetName("GameSkin");
    instance->BuildStyleCache();
    std::array<int32_t, kArtCount> art{};
    bool added = true;
    for (int32_t index = 0; index < kArtCount; ++index) {
        Texture2D* texture = MakeArt(kArt[index]);
        if (texture == nullptr)
            return false;
        made.push_back(texture);
        art[index] = texture->GetInstanceID();
        // AddObject stands before added, so a failed texture does not keep the later ones from
        // being offered to the writer, while the failure is still remembered for the return value.
        added = writer.AddObject(*texture, kArt[index].pathID) && added;
    }
    // Needs all the art's instance IDs, and comes before the skin goes to the writer so that the
    // styles are complete by then.
    Dress(*instance, art);
    return writer.AddObject(*script, kSkinScriptPathID) && writer.AddObject(*skin, kSkinPathID) && added;
}

} // namespace Orvex
