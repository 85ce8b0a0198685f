// OrvexEngine/UserAuthorizationDialogClass.cpp
#include "OrvexEngine/UserAuthorizationDialogClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/Interop/ApplicationMembers.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/Interop/ResourcesMembers.h"
#include "OrvexEngine/Interop/ScreenMembers.h"
#include "OrvexEngine/Interop/ScriptableObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

constexpr ColorLayout kLightGrey{0.9f, 0.9f, 0.9f, 1.0f};
constexpr ColorLayout kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kUpperLeft = 0;
constexpr int32_t kUpperCenter = 1;

// This class and the window method below are filled in by DefineUserAuthorizationDialogClass.
// Start, Skin and OnGUI depend on them, so the definition has to run before a dialog exists.
ManagedClass* g_Texture2D = nullptr;
const ManagedMethod* g_DialogWindowFunction = nullptr;

// One message per request mode, found at mode - 1: the camera, the microphone, then both. Adjacent
// literals join into one string, so only the commas after a full sentence separate entries. The
// line breaks are placed by hand.
const char* const kMessages[] = {
    "The content on this site would like to use\nyour computer's web camera. The images\nfrom your web "
    "camera may "
    "be recorded.",
    "The content on this site would like to use\nyour computer's microphone. The sounds\nfrom your "
    "microphone may be "
    "recorded.",
    "The content on this site would like to use your\ncomputer's web camera and microphone.\nThese images "
    "and sounds "
    "may be recorded.",
};

// A built-in texture; another kind of resource is an invalid cast.
EngineObjectLayout* BuiltinTexture(const char* name) {
    // The lookup goes by type as well as name, and the result is still cast to Texture2D before it
    // is used as one.
    EngineObjectLayout* resource = ResourcesMembers::GetBuiltinResource(
        GenericQueries::TypeObjectOf(g_Texture2D), ManagedStringFromUTF8(name));
    return static_cast<EngineObjectLayout*>(GenericQueries::CastTo(resource, g_Texture2D));
}

// The order is left, right, top, bottom. The window's border of 8, 8, 18, 8 thus has its 18 at the
// top.
void SetOffset(RectOffsetLayout* offset, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    auto* o = static_cast<RectOffsetMembers*>(offset);
    o->SetLeft(left);
    o->SetRight(right);
    o->SetTop(top);
    o->SetBottom(bottom);
}

// A null background leaves the state's texture as it is and sets only the text colour, which is
// how the label is styled.
void SetState(GUIStyleStateLayout* state, const char* background, ColorLayout textColor) {
    auto* s = static_cast<GUIStyleStateMembers*>(state);
    if (background != nullptr)
        s->SetBackground(BuiltinTexture(background));
    s->SetTextColor(textColor);
}

// The slot is a template argument because GetStyleAt needs it at compile time. A skin without that
// style raises a managed NullReferenceException here, before any styling code would use the null
// reference.
template <int32_t Slot>
GUIStyleMembers& StyleAt(GUISkinMembers& skin) {
    GUIStyleLayout* style = skin.GetStyleAt<Slot>();
    if (style == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return *static_cast<GUIStyleMembers*>(style);
}

void StyleBox(GUIStyleMembers& box) {
    SetState(box.GetState<0>(), "GameSkin/box.png", kLightGrey);
    SetOffset(box.GetBorder(), 6, 6, 6, 6);
    SetOffset(box.GetPadding(), 6, 6, 4, 4);
    SetOffset(box.GetMargin(), 4, 4, 4, 4);
}

// States 0, 1 and 2 take the plain, hover and active textures. Hovering also brightens the text
// from light grey to white.
void StyleButton(GUIStyleMembers& button) {
    SetState(button.GetState<0>(), "GameSkin/button.png", kLightGrey);
    SetState(button.GetState<1>(), "GameSkin/button hover.png", kWhite);
    SetState(button.GetState<2>(), "GameSkin/button active.png", kLightGrey);
    SetOffset(button.GetBorder(), 6, 6, 6, 6);
    SetOffset(button.GetPadding(), 8, 8, 4, 4);
    SetOffset(button.GetMargin(), 4, 4, 4, 4);
}

void StyleLabel(GUIStyleMembers& label) {
    SetState(label.GetState<0>(), nullptr, kLightGrey);
    SetOffset(label.GetPadding(), 6, 6, 4, 4);
    SetOffset(label.GetMargin(), 4, 4, 4, 4);
    label.SetAlignment(kUpperLeft);
}

// The tall top border holds the title. Content begins 20 below the top edge, and the offset of -18
// lifts the title to 2 below it, while the controls inside stay under the title bar.
void StyleWindow(GUIStyleMembers& window) {
    SetState(window.GetState<0>(), "GameSkin/window.png", kWhite);
    SetOffset(window.GetBorder(), 8, 8, 18, 8);
    SetOffset(window.GetPadding(), 8, 8, 20, 5);
    window.SetAlignment(kUpperCenter);
    window.SetContentOffset({0.0f, -18.0f});
}

GUIStyleLayout* CurrentStyle(int32_t slot) {
    return GUISkinMembers::GetCurrent()->m_Styles[slot];
}

void FlexibleSpace() {
    GUILayoutMembers::FlexibleSpace();
}

bool Button(const char* text) {
    return GUILayoutMembers::Button(ManagedStringFromUTF8(text), nullptr);
}

// The icon and the message in a box; false, with the groups left open, for a mode of no request.
bool DoMessage(EngineObjectLayout* icon, int32_t mode) {
    // Lays out two columns side by side in a box, the icon and then the text. The flexible spaces
    // before and after each item share the free room equally, which centres it. Every Begin needs
    // its End in reverse order.
    GUILayoutMembers::BeginHorizontal(GUISkinMembers::StyleFromName(ManagedStringFromUTF8("box")), nullptr);
    FlexibleSpace();
    GUILayoutMembers::BeginVertical(nullptr);
    FlexibleSpace();
    GUILayoutMembers::DoLabel(GUIContentMembers::Temp(icon), CurrentStyle(GUISkinMembers::kLabel), nullptr);
    FlexibleSpace();
    GUILayoutMembers::EndVertical();
    FlexibleSpace();
    GUILayoutMembers::BeginVertical(nullptr);
    FlexibleSpace();
    // Checked before the table is indexed, since only modes 1 to 3 have a message: mode 2 reads
    // entry 1, the microphone text.
    if (mode < 1 || mode > 3)
        return false;
    GUILayoutMembers::Label(ManagedStringFromUTF8(kMessages[mode - 1]), nullptr);
    FlexibleSpace();
    GUILayoutMembers::EndVertical();
    FlexibleSpace();
    GUILayoutMembers::EndHorizontal();
    return true;
}

} // namespace

void UserAuthorizationDialogLayout::Start() {
    warningIcon = static_cast<EngineObjectLayout*>(GenericQueries::TakenAs(
        ResourcesMembers::GetBuiltinResource(GenericQueries::TypeObjectOf(g_Texture2D),
                                             ManagedStringFromUTF8("WarningSign.psd")),
        g_Texture2D));
    const int32_t width = ScreenMembers::GetWidth(), height = ScreenMembers::GetHeight();
    if (width < kWidth || height < kHeight) {
        DebugMembers::LogError(ManagedStringFromUTF8(
            "Screen is to small to display authorization dialog. Authorization denied."));
        ApplicationMembers::Reply(false);
    }
    // Centres the window by subtracting half its size from the middle of the screen. On a 1024 by
    // 768 screen the corner lands at 512 - 192 = 320 and 384 - 77 = 307. The two offsets are
    // written as numbers, so they must change together with kWidth and kHeight.
    windowRect = {float(width / 2 - 192), float(height / 2 - 77), float(kWidth), float(kHeight)};
}

// Builds the dialog's skin on first use and returns the same one afterwards, so that OnGUI can
// call this on every GUI event without creating a skin each time.
GUISkinLayout* UserAuthorizationDialogLayout::Skin() {
    // A skin destroyed from outside is made again.
    if (!ObjectMembers::CompareBaseObjectsInternal(m_Skin, nullptr))
        return m_Skin;
    auto* skin = static_cast<GUISkinMembers*>(
        ScriptableObjectMembers::CreateInstance(ManagedStringFromUTF8("GUISkin")));
    StyleBox(StyleAt<GUISkinMembers::kBox>(*skin));
    StyleButton(StyleAt<GUISkinMembers::kButton>(*skin));
    StyleLabel(StyleAt<GUISkinMembers::kLabel>(*skin));
    StyleWindow(StyleAt<GUISkinMembers::kWindow>(*skin));
    // Stored only after all four styles are set. If one of them raises an exception, the field
    // keeps its former value and the next call starts again with a new skin.
    m_Skin = skin;
    return skin;
}

// Draws the window with the dialog's own skin and then puts the previous one back, so that GUI
// code running after this keeps its look.
void UserAuthorizationDialogLayout::OnGUI() {
    GUISkinLayout* outer = GUIMembers::GetSkin();
    GUIMembers::SetSkin(Skin());
    // Binds this dialog and the stored method handle into the delegate that the window calls to
    // draw its content.
    ManagedDelegate* function = ManagedDelegate::New(GetGUIWindowFunctionClass(), this, g_DialogWindowFunction);
    // The returned rectangle is kept and passed in again next time, so a change the window makes
    // to its position carries over.
    windowRect = GUIMembers::Window(0, windowRect, function,
                                    ManagedStringFromUTF8("Orvex Web Player Authorization Request"));
    GUIMembers::SetSkin(outer);
}

// Draws the window's content: the message box first, then a row of three buttons. Deny stands at
// the left, and the flexible space pushes the two that allow access to the right.
void UserAuthorizationDialogLayout::DoUserAuthorizationDialog(int32_t /*windowID*/) {
    const int32_t mode = ApplicationMembers::GetRequestMode();
    FlexibleSpace();
    // The message is drawn over a slightly grey, translucent background; white is set again below
    // so that the buttons show their textures untinted.
    GUIMembers::SetBackgroundColor({0.9f, 0.9f, 0.9f, 0.7f});
    // With no valid request there is nothing to answer, so no buttons are drawn and no reply can
    // be sent.
    if (!DoMessage(warningIcon, mode))
        return;
    FlexibleSpace();
    GUIMembers::SetBackgroundColor(kWhite);
    GUILayoutMembers::BeginHorizontal(nullptr);
    // A click does not return early, because the rest of the row and its EndHorizontal must still
    // run to keep the layout groups balanced.
    if (Button("Deny"))
        ApplicationMembers::Reply(false);
    FlexibleSpace();
    if (Button("Always Allow for this Site"))
        ApplicationMembers::ReplyRemembered(true, true);
    GUILayoutMembers::Space(5.0f);
    if (Button("Allow"))
        ApplicationMembers::Reply(true);
    GUILayoutMembers::EndHorizontal();
    FlexibleSpace();
}

// The skin made for the dialog goes with it.
void UserAuthorizationDialogLayout::OnDestroy() {
    // The field is null when OnGUI never ran, as only Skin creates the object. Clearing it
    // afterwards keeps the dialog from holding a destroyed skin.
    if (m_Skin != nullptr)
        ObjectMembers::DestroyImmediate(m_Skin);
    m_Skin = nullptr;
}

void DefineUserAuthorizationDialogClass(ManagedImage& image) {
    using D = UserAuthorizationDialogLayout;
    // Stored first because the texture lookups use it at run time. Texture2D, ScriptBehaviour,
    // Texture, GUISkin and the rectangle's value class must all be registered before this function
    // runs.
    g_Texture2D = image.FindClass(kNamespace, "Texture2D");
    ManagedClass* dialog =
        DefineClass<D>(image, "UserAuthorizationDialog", image.FindClass(kNamespace, "ScriptBehaviour"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    dialog->AddField("windowRect", &D::windowRect, ManagedValueClass<RectLayout>::s_Class->GetType(),
                     kManagedFieldPrivate);
    dialog->AddField("warningIcon", &D::warningIcon, image.FindClass(kNamespace, "Texture")->GetType(),
                     kManagedFieldPrivate);
    dialog->AddField("m_Skin", &D::m_Skin, image.FindClass(kNamespace, "GUISkin")->GetType(),
                     kManagedFieldPrivate);
    constexpr uint32_t kMessage = kManagedMethodPrivate | kManagedMethodHideBySignature;
    DefineManagedMethod<&D::Start>(*dialog, "Start", kMessage, none, {});
    DefineManagedMethod<&D::OnGUI>(*dialog, "OnGUI", kMessage, none, {});
    DefineManagedMethod<&D::OnDestroy>(*dialog, "OnDestroy", kMessage, none, {});
    // The returned method is kept, as OnGUI needs it to build the window delegate.
    g_DialogWindowFunction = DefineManagedMethod<&D::DoUserAuthorizationDialog>(
        *dialog, "DoUserAuthorizationDialog", kMessage, none, {GetCoreType(kCoreInt32)});
}

} // namespace Orvex
