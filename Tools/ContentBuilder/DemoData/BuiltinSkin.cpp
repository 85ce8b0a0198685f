// Tools/ContentBuilder/DemoData/BuiltinSkin.cpp
#include "Tools/ContentBuilder/DemoData/BuiltinSkin.h"

#include "OrvexEngine/GUISkinClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

namespace Orvex {

namespace {

// Both objects go into the same file, so the two path IDs must differ from each other and from
// those of the other objects written there.
constexpr int32_t kSkinPathID = 11000;
constexpr int32_t kSkinScriptPathID = 12001;
// The alignments count row by row, three to a row: 1 is the centre of the top row and 4 = 1 * 3 +
// 1 the centre of the middle one.
constexpr int32_t kUpperLeft = 0;
constexpr int32_t kUpperCenter = 1;
constexpr int32_t kMiddleCenter = 4;
const ColorRGBAf kLightGrey{0.9f, 0.9f, 0.9f, 1.0f};
const ColorRGBAf kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The sides come as left, right, top, bottom, so the window's border 8, 8, 18, 8 is 18 at the top
// and 8 elsewhere.
void SetOffset(RectOffset& offset, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    offset.m_Left = left;
    offset.m_Right = right;
    offset.m_Top = top;
    offset.m_Bottom = bottom;
}

// The slot must already hold a style with its native side made. The result refers to the skin's
// own style, so what Dress writes through it is what gets serialized.
GUIStyle& Native(GUISkinLayout& skin, int32_t slot) {
    return *static_cast<GUIStyle*>(skin.m_Styles[slot]->m_Ptr);
}

// Light grey text on the controls, white on hovered buttons and window titles, with the borders,
// padding and margins the controls' art is drawn for.
void Dress(GUISkinLayout& skin) {
    using S = GUISkinMembers;
    GUIStyle& box = Native(skin, S::kBox);
    box.m_Normal.m_TextColor = kLightGrey;
    SetOffset(box.m_Border, 6, 6, 6, 6);
    SetOffset(box.m_Padding, 6, 6, 4, 4);
    SetOffset(box.m_Margin, 4, 4, 4, 4);

    GUIStyle& button = Native(skin, S::kButton);
    button.m_Alignment = kMiddleCenter;
    button.m_Normal.m_TextColor = kLightGrey;
    button.m_Hover.m_TextColor = kWhite;
    button.m_Active.m_TextColor = kLightGrey;
    button.m_Focused.m_TextColor = kWhite;
    SetOffset(button.m_Border, 6, 6, 6, 6);
    SetOffset(button.m_Padding, 8, 8, 4, 4);
    SetOffset(button.m_Margin, 4, 4, 4, 4);

    GUIStyle& label = Native(skin, S::kLabel);
    label.m_Alignment = kUpperLeft;
    label.m_Normal.m_TextColor = kLightGrey;
    SetOffset(label.m_Padding, 6, 6, 4, 4);
    SetOffset(label.m_Margin, 4, 4, 4, 4);

    GUIStyle& window = Native(skin, S::kWindow);
    window.m_Alignment = kUpperCenter;
    window.m_Normal.m_TextColor = kWhite;
    // The title starts below the top padding of 20, and this lifts it by 18 to about 2 from the
    // window's upper edge, within the 18 high top border.
    window.m_ContentOffset.y = -18.0f;
    SetOffset(window.m_Border, 8, 8, 18, 8);
    SetOffset(window.m_Padding, 8, 8, 20, 5);
}

} // namespace

// Each object enters the made list as soon as it exists, so the caller receives it even when a
// later step returns false.
bool AddBuiltinSkin(SerializedFileWriter& writer, std::vector<Object*>& made) {
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    // A missing assembly gives a null class as well, so the one check below covers both failures.
    auto* klass = engine != nullptr ? reinterpret_cast<ScriptingClass*>(engine->FindClass("OrvexEngine", "GUISkin"))
                                    : nullptr;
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
    // The script decides the class of the behaviour's instance, so it is set before GetInstance,
    // whose result is then treated as a GUISkinMembers.
    skin->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    auto* instance = reinterpret_cast<GUISkinMembers*>(skin->GetInstance());
    if (instance == nullptr) {
        PrintfConsole("The GUI skin cannot be made\n");
        return false;
    }
    skin->SetName("GameSkin");
    // Dress reaches the native styles through the skin's slots, so the styles are built before it
    // runs.
    instance->BuildStyleCache();
    Dress(*instance);
    // The script goes first, and if it cannot be added the skin that refers to it is not added
    // either.
    return writer.AddObject(*script, kSkinScriptPathID) && writer.AddObject(*skin, kSkinPathID);
}

} // namespace Orvex
