// OrvexEngine/GUISkinClass.cpp
#include "OrvexEngine/GUISkinClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/ScriptableObjectClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <bit>
#include <cstddef>
#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Gives scripts the GUI skin: a fixed set of built-in styles plus custom ones, found by name
// without regard to ASCII case. Styles live in slots and in a custom array, and BuildStyleCache
// turns both into one hashtable that name lookups, OnEnable and the enumerator read. The cache
// starts out null and is built by Apply or by the first lookup or walk that needs it. One current
// skin and one error style are shared by the whole program: MakeCurrent picks the skin that
// string-to-style conversion searches, and failed lookups hand out the error style.
// DefineGUISkinClasses has to run first, because the class pointers used for allocation are set
// there.
ManagedClass* g_Settings = nullptr;
ManagedClass* g_GUISkinClass = nullptr;
GUISkinLayout* g_Current = nullptr;
GUIStyleLayout* g_Error = nullptr;

// Ties one slot of m_Styles to its three names: the managed field, the suffix of the get_ and set_
// accessors, and the cache key, which also becomes the style's own name.
struct StyleSlot {
    const char* field;
    const char* accessor;
    const char* key;
};

// The row number is the slot number in m_Styles. Slot 3, for example, is the field m_label, the
// accessors get_label and set_label and the key "label". Keys must be written in lower case,
// because BuildStyleCache stores them as they stand while lookups fold the requested name: a key
// "scrollView" would never be found. Moving a row changes the slot number that native callers use
// for that style.
constexpr StyleSlot kStyleSlots[kGUISkinStyleCount] = {
    {"m_box", "box", "box"},
    {"m_button", "button", "button"},
    {"m_toggle", "toggle", "toggle"},
    {"m_label", "label", "label"},
    {"m_textField", "textField", "textfield"},
    {"m_textArea", "textArea", "textarea"},
    {"m_window", "window", "window"},
    {"m_horizontalSlider", "horizontalSlider", "horizontalslider"},
    {"m_horizontalSliderThumb", "horizontalSliderThumb", "horizontalsliderthumb"},
    {"m_verticalSlider", "verticalSlider", "verticalslider"},
    {"m_verticalSliderThumb", "verticalSliderThumb", "verticalsliderthumb"},
    {"m_horizontalScrollbar", "horizontalScrollbar", "horizontalscrollbar"},
    {"m_horizontalScrollbarThumb", "horizontalScrollbarThumb", "horizontalscrollbarthumb"},
    {"m_horizontalScrollbarLeftButton", "horizontalScrollbarLeftButton", "horizontalscrollbarleftbutton"},
    {"m_horizontalScrollbarRightButton", "horizontalScrollbarRightButton", "horizontalscrollbarrightbutton"},
    {"m_verticalScrollbar", "verticalScrollbar", "verticalscrollbar"},
    {"m_verticalScrollbarThumb", "verticalScrollbarThumb", "verticalscrollbarthumb"},
    {"m_verticalScrollbarUpButton", "verticalScrollbarUpButton", "verticalscrollbarupbutton"},
    {"m_verticalScrollbarDownButton", "verticalScrollbarDownButton", "verticalscrollbardownbutton"},
    {"m_ScrollView", "scrollView", "scrollview"},
};

GUIStyleLayout* NewStyle() {
    auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(GetGUIStyleClass()));
    style->Construct();
    return style;
}

// Ordinal comparison without regard to case: keys are stored folded.
ManagedString* Folded(ManagedString* name) {
    // The hashtable's own kind of complaint about a null key is raised here, before the characters
    // are read. FindStyle with a null name on a live skin ends here, and so does a custom style
    // whose name is null.
    if (name == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentNullException, "key"));
    const uint16_t* units = ManagedStringGetChars(name);
    // Works on a copy, since managed strings are immutable and may be shared. Only A to Z change:
    // "TextField" becomes "textfield", while an accented capital stays as it is and so differs
    // from its small form.
    std::u16string text(units, units + name->m_Length);
    for (char16_t& unit : text)
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit - u'A' + u'a');
    return ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
}

// Asks the engine's object comparison rather than testing the pointer, so an object that the
// engine counts as equal to null is refused even when its pointer is not null.
bool IsAlive(EngineObjectLayout* object) {
    return !ObjectMembers::CompareBaseObjectsInternal(object, nullptr);
}

void LogAt(int32_t level, const std::string& text) {
    DebugMembers::InternalLog(level, ManagedStringFromUTF8(text.c_str()), nullptr);
}

} // namespace

// Sets each field that DefineSettings registers; a field added there needs its starting value
// here.
void GUISettingsLayout::Construct() {
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = {1.0f, 1.0f, 1.0f, 1.0f};
    m_CursorFlashSpeed = -1.0f;
    m_SelectionColor = {0.5f, 0.5f, 1.0f, 1.0f};
}

// Leaves the style slots and the cache alone; BuildStyleCache fills both later.
void GUISkinMembers::Construct() {
    auto* settings = static_cast<GUISettingsLayout*>(ManagedHeap::NewObject(g_Settings));
    settings->Construct();
    m_Settings = settings;
    static_cast<ScriptableObjectLayout*>(static_cast<EngineObjectLayout*>(this))->Construct();
    // The single element starts out null, which is one reason why BuildStyleCache has to skip null
    // entries.
    m_CustomStyles = ManagedHeap::NewArray(GetGUIStyleClass(), 1);
}

void GUISkinMembers::SetFont(EngineObjectLayout* value) {
    m_Font = value;
    // The default font belongs to the current skin, so a font set on another skin is only stored;
    // MakeCurrent passes it on when that skin's turn comes.
    if (ObjectMembers::CompareBaseObjectsInternal(g_Current, this))
        GUIStyleMembers::SetDefaultFont(value);
    Apply();
}

// Keeps the caller's array itself, not a copy. Replacing an element or renaming a custom style
// later does not reach name lookups until the cache is built again.
void GUISkinMembers::SetCustomStyles(ManagedArray* value) {
    m_CustomStyles = value;
    Apply();
}

// A null custom array is logged but is no failure: the cache is still built, from the built-in
// slots alone.
void GUISkinMembers::Apply() {
    if (m_CustomStyles == nullptr)
        LogAt(DebugMembers::kLogLevel, "custom styles is null");
    BuildStyleCache();
}

// Rebuilds the name table from the slots and the custom array, filling empty slots on the way.
// Afterwards no slot is null, and the later loops rely on that when they name the styles.
void GUISkinMembers::BuildStyleCache() {
    // Iterates by reference so that the new style lands in the slot itself. Each empty slot gets
    // its own object, because the next loop writes a different name into each.
    for (GUIStyleLayout*& style : m_Styles)
        if (style == nullptr)
            style = NewStyle();
    // Starting from a new table drops the names of custom styles that are no longer in the array.
    m_StyleCache = ManagedHashtable::New();
    for (int32_t slot = 0; slot < kGUISkinStyleCount; ++slot) {
        ManagedString* key = ManagedStringFromUTF8(kStyleSlots[slot].key);
        m_StyleCache->SetItem(key, m_Styles[slot]);
        // Overwrites whatever name the style had. If one style object sits in both slot 0 and slot
        // 1, it is found under "box" and "button" but ends up named "button".
        static_cast<GUIStyleMembers*>(m_Styles[slot])->SetName(key);
    }
    // Custom styles go in after the built-in ones, so on equal keys they win: a custom style named
    // "Button" folds to "button" and replaces the built-in one in lookups by name, while
    // m_Styles[1] keeps the built-in style. Among custom styles with equal folded names the last
    // in the array wins.
    if (m_CustomStyles != nullptr) {
        for (int32_t index = 0; index < ManagedArrayGetLength(m_CustomStyles); ++index) {
            auto* custom = *static_cast<GUIStyleMembers**>(
                ManagedArrayElementAddress(m_CustomStyles, size_t(index), sizeof(void*)));
            if (custom != nullptr)
                m_StyleCache->SetItem(Folded(custom->GetName()), custom);
        }
    }
    // The error style is shared by all skins, so each build of any skin's cache sets the same red
    // text and vertical stretch on it again.
    auto* error = static_cast<GUIStyleMembers*>(GetError());
    error->SetStretchHeight(true);
    static_cast<GUIStyleStateMembers*>(error->GetState<0>())->SetTextColor({1.0f, 0.0f, 0.0f, 1.0f});
}

// Returns null for an unknown name without logging; GetStyle is the variant that warns and
// substitutes the error style. A skin that is not alive is reported and also gives null.
GUIStyleLayout* GUISkinMembers::FindStyle(ManagedString* styleName) {
    if (!IsAlive(this)) {
        LogAt(DebugMembers::kErrorLevel, "GUISkin is NULL");
        return nullptr;
    }
    if (m_StyleCache == nullptr)
        BuildStyleCache();
    return static_cast<GUIStyleLayout*>(m_StyleCache->GetItem(Folded(styleName)));
}

GUIStyleLayout* GUISkinMembers::GetStyle(ManagedString* styleName) {
    if (GUIStyleLayout* found = FindStyle(styleName))
        return found;
    // The current event is needed only for the warning text, but without one the failed lookup
    // raises a null reference exception instead of returning the error style. A name that is found
    // never gets this far.
    auto* current = static_cast<EventMembers*>(EventMembers::GetCurrent());
    if (current == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    const std::string text = "Unable to find style '" + ManagedStringToUTF8(styleName) + "' in skin '" +
                             ManagedStringToUTF8(static_cast<ObjectMembers*>(static_cast<EngineObjectLayout*>(this))->GetName()) +
                             "' " + EventMembers::TypeName(current->GetType());
    LogAt(DebugMembers::kWarningLevel, text);
    return GetError();
}

// The only place that changes the current skin. The skin's font becomes the default font at the
// same time, even when it is null, so the two stay in step.
void GUISkinMembers::MakeCurrent() {
    // No subscriber to the skin-changed callback exists, so there is none to invoke.
    g_Current = this;
    GUIStyleMembers::SetDefaultFont(m_Font);
}

// Apply must come first, since the loop reads the cache without a null test. The walk covers
// built-in and custom styles alike, but only those that hold a key: a style displaced by another
// of the same name is not reached.
void GUISkinMembers::OnEnable() {
    Apply();
    for (int32_t index = 0; index < m_StyleCache->GetCount(); ++index)
        static_cast<GUIStyleMembers*>(static_cast<GUIStyleLayout*>(m_StyleCache->ValueAt(index)))
            ->CreateObjectReferences();
}

// Created on first use and then kept, so each caller gets the same object and a change made
// through one is seen by the others.
GUIStyleLayout* GUISkinMembers::GetError() {
    if (g_Error == nullptr)
        g_Error = GUIStyleMembers::NewShared();
    return g_Error;
}

// Null until the first MakeCurrent. Callers that need a usable skin should test it as
// StyleFromName does, through IsAlive.
GUISkinLayout* GUISkinMembers::GetCurrent() {
    return g_Current;
}

namespace {

// Walks the skin's style cache from before its first entry.
struct GUISkinEnumeratorLayout : ManagedObject {
    GUISkinLayout* skin;
    int32_t index;

    // Reads the cache from the skin on each call, so after a rebuild in mid-walk the index carries
    // on in the new table. With 20 entries, a call at index 18 moves to 19 and returns true; the
    // next finds 20 >= 20 and returns false.
    bool MoveNext() {
        ManagedHashtable* cache = skin->m_StyleCache;
        if (cache == nullptr || index + 1 >= cache->GetCount())
            return false;
        ++index;
        return true;
    }
    // Null before the first entry and after the last.
    ManagedObject* GetCurrent() {
        ManagedHashtable* cache = skin->m_StyleCache;
        return cache != nullptr && index >= 0 && index < cache->GetCount() ? cache->ValueAt(index) : nullptr;
    }
    void Reset() { index = -1; }
};

// Set by DefineEnumerator; GetEnumerator allocates from it.
ManagedClass* g_Enumerator = nullptr;

} // namespace

// Yields the styles themselves, not pairs of key and style.
ManagedObject* GUISkinMembers::GetEnumerator() {
    if (m_StyleCache == nullptr)
        BuildStyleCache();
    auto* enumerator = static_cast<GUISkinEnumeratorLayout*>(ManagedHeap::NewObject(g_Enumerator));
    enumerator->skin = this;
    // The walk has to start before the first entry, because MoveNext steps before anything is
    // read. Starting at 0 would skip the first style.
    enumerator->index = -1;
    return enumerator;
}

// The conversion from a string to a style, registered as op_Implicit in DefineSkin. It does not
// return null for an unknown name: the result is a style of the current skin or the shared error
// style.
GUIStyleLayout* GUISkinMembers::StyleFromName(ManagedString* name) {
    if (!IsAlive(g_Current)) {
        LogAt(DebugMembers::kErrorLevel, "Unable to use a named GUIStyle without a current skin. Most likely you "
                                         "need to move your GUIStyle initialization code to OnGUI");
        return GetError();
    }
    return static_cast<GUISkinMembers*>(g_Current)->GetStyle(name);
}

namespace {

// Registers the accessor pair of one slot, then recurses to the next. The slot is a template
// argument because each accessor must be a function of its own, such as GetStyleAt<1> behind
// get_button. The constexpr condition ends the recursion at the last slot; an ordinary if would
// keep instantiating further ones.
template <int32_t Slot>
void DefineStyleAccessors(ManagedClass& skin, const ManagedType* style) {
    using S = GUISkinMembers;
    const std::string getter = std::string("get_") + kStyleSlots[Slot].accessor;
    const std::string setter = std::string("set_") + kStyleSlots[Slot].accessor;
    // The class keeps the names it is given; these live as long as the program.
    static const std::string names[2] = {getter, setter};
    DefineManagedMethod<&S::GetStyleAt<Slot>>(skin, names[0].c_str(), kProperty, style, {});
    DefineManagedMethod<&S::SetStyleAt<Slot>>(skin, names[1].c_str(), kProperty, GetCoreType(kCoreVoid), {style});
    if constexpr (Slot + 1 < kGUISkinStyleCount)
        DefineStyleAccessors<Slot + 1>(skin, style);
}

// The colour value class must have been defined before this runs, since its type is read through
// s_Class.
void DefineSettings(ManagedClass& settings) {
    using L = GUISettingsLayout;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* color = ManagedValueClass<ColorLayout>::s_Class->GetType();
    settings.AddField("m_DoubleClickSelectsWord", &L::m_DoubleClickSelectsWord, boolean, kManagedFieldPrivate);
    settings.AddField("m_TripleClickSelectsLine", &L::m_TripleClickSelectsLine, boolean, kManagedFieldPrivate);
    settings.AddField("m_CursorColor", &L::m_CursorColor, color, kManagedFieldPrivate);
    settings.AddField("m_CursorFlashSpeed", &L::m_CursorFlashSpeed, GetCoreType(kCoreSingle), kManagedFieldPrivate);
    settings.AddField("m_SelectionColor", &L::m_SelectionColor, color, kManagedFieldPrivate);
    DefineManagedMethod<&L::Construct>(settings, ".ctor", kInternalConstructor, GetCoreType(kCoreVoid), {});
}

// Looks up SerializeField, Font and the style class, so these must be defined before the skin, and
// g_Settings must already be set.
void DefineSkin(ManagedClass& skin, ManagedImage& image) {
    using S = GUISkinMembers;
    ManagedClass* serializeField = image.FindClass(kNamespace, "SerializeField");
    const ManagedType* style = GetGUIStyleClass()->GetType();
    const ManagedType* styles = GetGUIStyleClass()->GetArrayClass(1)->GetType();
    const ManagedType* font = image.FindClass(kNamespace, "Font")->GetType();
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const auto stored = [serializeField](ManagedField* field) { field->AddAttribute(serializeField); };
    stored(skin.AddField("m_Font", &GUISkinLayout::m_Font, font, kManagedFieldPrivate));
    // The styles lie one reference after another from the array's start.
    const auto first = static_cast<size_t>(std::bit_cast<ptrdiff_t>(&GUISkinLayout::m_Styles));
    // The array has no managed counterpart, so each element is registered as a separate field by
    // its offset: with eight-byte pointers, slot 3 lies 24 bytes after the first. The bit cast
    // that gives the start relies on a data member pointer being stored as a plain byte offset.
    for (int32_t slot = 0; slot < kGUISkinStyleCount; ++slot)
        stored(skin.AddFieldAtOffset(kStyleSlots[slot].field, style, kManagedFieldPrivate,
                                     first + size_t(slot) * sizeof(void*)));
    stored(skin.AddField("m_CustomStyles", &GUISkinLayout::m_CustomStyles, styles, kManagedFieldPrivate));
    stored(skin.AddField("m_Settings", &GUISkinLayout::m_Settings, g_Settings->GetType(), kManagedFieldPrivate));
    // The cache is kept out of serialization because it can be derived from the slots and the
    // custom array.
    skin.AddField("styles", &GUISkinLayout::m_StyleCache, GetCoreType(kCoreHashtable),
                  kManagedFieldPrivate | kManagedFieldNotSerialized);
    DefineManagedMethod<&S::Construct>(skin, ".ctor", kConstructor, none, {});
    DefineStyleAccessors<0>(skin, style);
    DefineManagedMethod<&S::GetFont>(skin, "get_font", kProperty, font, {});
    DefineManagedMethod<&S::SetFont>(skin, "set_font", kProperty, none, {font});
    DefineManagedMethod<&S::GetCustomStyles>(skin, "get_customStyles", kProperty, styles, {});
    DefineManagedMethod<&S::SetCustomStyles>(skin, "set_customStyles", kProperty, none, {styles});
    DefineManagedMethod<&S::GetSettings>(skin, "get_settings", kProperty, g_Settings->GetType(), {});
    DefineManagedMethod<&S::GetError>(skin, "get_error", kInternalStaticProperty, style, {});
    DefineManagedMethod<&S::FindStyle>(skin, "FindStyle", kPublicMethod, style, {text});
    DefineManagedMethod<&S::GetStyle>(skin, "GetStyle", kPublicMethod, style, {text});
    DefineManagedMethod<&S::MakeCurrent>(skin, "MakeCurrent", kManagedMethodAssembly | kManagedMethodHideBySignature,
                                         none, {});
    DefineManagedMethod<&S::Apply>(skin, "Apply", kManagedMethodAssembly | kManagedMethodHideBySignature, none, {});
    DefineManagedMethod<&S::OnEnable>(skin, "OnEnable", kManagedMethodAssembly | kManagedMethodHideBySignature, none,
                                      {});
    // Placed on the style class, not on the skin, because a conversion operator must be a member
    // of one of the two types it converts between. The body lives with the skin since it searches
    // the current one.
    DefineManagedMethod<&S::StyleFromName>(*GetGUIStyleClass(), "op_Implicit", kInternalStatic | kManagedMethodSpecialName, style, {text});
    DefineManagedMethod<&S::GetEnumerator>(skin, "GetEnumerator", kPublicMethod,
                                           GetCoreType(kCoreEnumerator), {});
}

// Takes the skin's type for the back reference, so the skin class must exist first. SetOverridden
// links each private method to its interface method, which is how a caller holding only the
// enumerator interface reaches it.
void DefineEnumerator(ManagedImage& image, const ManagedType* skin) {
    using E = GUISkinEnumeratorLayout;
    ManagedClass* enumeratorInterface = GetCoreClass(kCoreEnumerator);
    g_Enumerator = image.DefineClass<E>(kNamespace, "GUISkin/StyleEnumerator", GetCoreClass(kCoreObject),
                                        kManagedTypeNotPublic | kManagedTypeSealed);
    g_Enumerator->AddInterface(enumeratorInterface);
    g_Enumerator->AddField("skin", &E::skin, skin, kManagedFieldPrivate);
    g_Enumerator->AddField("index", &E::index, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    // Explicit implementations of the interface, as a hidden class has them.
    const uint32_t implementation =
        kManagedMethodPrivate | kManagedMethodHideBySignature | kManagedMethodVirtual | kManagedMethodFinal;
    DefineManagedMethod<&E::MoveNext>(*g_Enumerator, "MoveNext", implementation, GetCoreType(kCoreBoolean),
                                      {})
        ->SetOverridden(enumeratorInterface->FindMethod("MoveNext", 0, 0));
    DefineManagedMethod<&E::GetCurrent>(*g_Enumerator, "get_Current",
                                        implementation | kManagedMethodSpecialName, GetCoreType(kCoreObject),
                                        {})
        ->SetOverridden(enumeratorInterface->FindMethod("get_Current", 0, 0));
    DefineManagedMethod<&E::Reset>(*g_Enumerator, "Reset", implementation, GetCoreType(kCoreVoid), {})
        ->SetOverridden(enumeratorInterface->FindMethod("Reset", 0, 0));
}

} // namespace

// ScriptableObject must already be in the image, as it is the skin's base class.
void DefineGUISkinClasses(ManagedImage& image) {
    g_Settings = DefineClass<GUISettingsLayout>(image, "GUISettings", GetCoreClass(kCoreObject), kSerializableClass);
    g_GUISkinClass = DefineClass<GUISkinLayout>(image, "GUISkin", image.FindClass(kNamespace, "ScriptableObject"),
                                        kSerializableClass);
    // Members are added only after both classes exist, because the skin's m_Settings field and
    // get_settings need the settings type.
    DefineSettings(*g_Settings);
    DefineSkin(*g_GUISkinClass, image);
    DefineEnumerator(image, g_GUISkinClass->GetType());
}

} // namespace Orvex
