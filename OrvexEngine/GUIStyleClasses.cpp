// OrvexEngine/GUIStyleClasses.cpp
#include "OrvexEngine/GUIStyleClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Class handles filled in by DefineGUIStyleClasses. They are null until it has run, and the
// allocations below pass them to NewObject, so no style, state, offset or content may be created
// before then.
ManagedClass* g_Style = nullptr;
ManagedClass* g_State = nullptr;
ManagedClass* g_Offset = nullptr;
ManagedClass* g_Content = nullptr;

// Shared instances made on first use: g_None by GetNone, the four contents together by
// GUIContentMembers::None. Callers receive these very objects, so a change made through one
// pointer is seen by every other holder.
GUIStyleLayout* g_None = nullptr;
GUIContentLayout* g_ContentNone = nullptr;
GUIContentLayout* g_TempText = nullptr;
GUIContentLayout* g_TempImage = nullptr;
GUIContentLayout* g_TempTextImage = nullptr;

// OrvexEngine.ImagePosition.
int32_t g_ImagePositions[] = {0, 1, 2, 3};
// Runs parallel to g_ImagePositions: the name at an index belongs to the value at the same index,
// so "ImageOnly" is 2, the number GetIsHeightDependantOnWidth tests for. Both arrays must grow and
// be reordered together.
constexpr const char* kImagePositionNames[] = {"ImageLeft", "ImageAbove", "ImageOnly", "TextOnly"};

// For methods with assembly visibility. Static ones add kManagedMethodStatic where they are
// registered.
constexpr uint32_t kInternal = kManagedMethodAssembly | kManagedMethodHideBySignature;

// The base finaliser runs even when the release throws.
template <class Layout>
void FinalizeWith(Layout* self, void (*cleanup)(Layout*)) {
    // Its destructor runs on leaving the scope, by normal return or by an exception passing
    // through, and that is what guarantees the call to the root finaliser.
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    } root{self};
    // Runs before the root finaliser, because root is destroyed only at the closing brace.
    cleanup(self);
}

// NewObject is followed by an explicit Construct call here, so the three fields get their starting
// values before anyone sees the object.
GUIContentLayout* NewContent() {
    auto* content = static_cast<GUIContentMembers*>(ManagedHeap::NewObject(g_Content));
    content->Construct();
    return content;
}

} // namespace

// ----- RectOffset

void RectOffsetMembers::Construct() {
    // The pattern used for every native call here: the static binding is constructed on the first
    // call and reused afterwards. The string is the managed signature of the internal call and the
    // template argument its C++ type; the two must describe the same function, so change them
    // together.
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::Init()");
    binding.Get<RectOffsetCalls::Init>()(this);
}

// The arguments go left, right, top, bottom, not clockwise. With (1, 2, 3, 4) the top is 3 and the
// bottom 4.
void RectOffsetMembers::Construct(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    // Init has to come first, since each setter passes this object on to a native call that works
    // on an initialised offset.
    Construct();
    SetLeft(left);
    SetRight(right);
    SetTop(top);
    SetBottom(bottom);
}

// Two kinds of offset end here: those built by a constructor, which release their own native
// block, and those handed out by a style's OffsetOf, which only borrow one.
void RectOffsetMembers::Finalize() {
    FinalizeWith<RectOffsetLayout>(this, [](RectOffsetLayout* self) {
        static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::Cleanup()");
        // A source style means that m_Ptr came from the style through GetRectOffsetPtr. Cleaning
        // it up here would release memory the style still uses and will clean up itself.
        if (self->m_SourceStyle == nullptr)
            binding.Get<RectOffsetCalls::Cleanup>()(self);
    });
}

int32_t RectOffsetMembers::GetLeft() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_left()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}
void RectOffsetMembers::SetLeft(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::set_left(System.Int32)");
    binding.Get<RectOffsetCalls::set_int>()(this, value);
}
int32_t RectOffsetMembers::GetRight() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_right()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}
void RectOffsetMembers::SetRight(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::set_right(System.Int32)");
    binding.Get<RectOffsetCalls::set_int>()(this, value);
}
int32_t RectOffsetMembers::GetTop() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_top()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}
void RectOffsetMembers::SetTop(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::set_top(System.Int32)");
    binding.Get<RectOffsetCalls::set_int>()(this, value);
}
int32_t RectOffsetMembers::GetBottom() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_bottom()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}
void RectOffsetMembers::SetBottom(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::set_bottom(System.Int32)");
    binding.Get<RectOffsetCalls::set_int>()(this, value);
}
// The sum is asked of the native side, not added up from GetLeft and GetRight, so it costs one
// call and no managed state is involved. GetVertical does likewise.
int32_t RectOffsetMembers::GetHorizontal() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_horizontal()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}
int32_t RectOffsetMembers::GetVertical() {
    static ManagedInternalCallBinding binding("OrvexEngine.RectOffset::get_vertical()");
    return binding.Get<RectOffsetCalls::get_int>()(this);
}

// The rect arrives by value, so the native call gets the address of a local copy and the caller's
// rect stays as it was.
RectLayout RectOffsetMembers::Remove(RectLayout rect) {
    RectLayout result{};
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RectOffset::INTERNAL_CALL_Remove(OrvexEngine.RectOffset,OrvexEngine.Rect&)");
    // The managed signature names only the offset and the rect; the returned struct travels
    // through an extra last pointer, here to result.
    binding.Get<RectOffsetCalls::INTERNAL_CALL_Remove>()(this, &rect, &result);
    return result;
}

// Makes four native reads, one per side. Offsets of 1, 2, 3 and 4 give "RectOffset (l:1 r:2 t:3
// b:4)".
ManagedString* RectOffsetMembers::ToString() {
    const std::string text = "RectOffset (l:" + std::to_string(GetLeft()) +
                             " r:" + std::to_string(GetRight()) + " t:" + std::to_string(GetTop()) +
                             " b:" + std::to_string(GetBottom()) + ")";
    return ManagedStringFromUTF8(text.c_str());
}

// ----- GUIStyleState

void GUIStyleStateMembers::Construct() {
    // Used for states created on their own. A state that belongs to a style skips this and gets
    // its block from StateOf.
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyleState::Init()");
    binding.Get<GUIStyleStateCalls::Init>()(this);
}

void GUIStyleStateMembers::Finalize() {
    FinalizeWith<GUIStyleStateLayout>(this, [](GUIStyleStateLayout* self) {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIStyleState::Cleanup()");
        // The same ownership rule as for RectOffset: a state with a source style points into that
        // style's data, so only a standalone state releases its block.
        if (self->m_SourceStyle == nullptr)
            binding.Get<GUIStyleStateCalls::Cleanup>()(self);
    });
}

// Keeps two records of the background in step: the native one, which is set first, and the managed
// m_BackgroundInternal. Setting only one would leave them disagreeing until the next
// RefreshAssetReference.
void GUIStyleStateMembers::SetBackground(EngineObjectLayout* value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyleState::SetBackgroundInternal(OrvexEngine.Texture2D)");
    binding.Get<GUIStyleStateCalls::SetBackgroundInternal>()(this, value);
    // Written after the native call, so the field keeps its former texture if that call throws.
    m_BackgroundInternal = value;
}

void GUIStyleStateMembers::SetTextColor(ColorLayout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyleState::INTERNAL_set_textColor(OrvexEngine.Color&)");
    // The native side takes the colour by reference; value is this method's own copy, so its
    // address is valid for the length of the call.
    binding.Get<GUIStyleStateCalls::INTERNAL_set_textColor>()(this, &value);
}

// The reverse of SetBackground: the native background is the source and the managed field is
// overwritten with it. StateOf and CreateObjectReferences use it when the native data may hold a
// texture the field does not yet show.
void GUIStyleStateMembers::RefreshAssetReference() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyleState::GetBackgroundInternal()");
    m_BackgroundInternal = binding.Get<GUIStyleStateCalls::GetBackgroundInternal>()(this);
}

// ----- GUIContent

void GUIContentMembers::Construct() {
    // Text and tooltip start as string objects while the image starts as null. The other
    // constructors either build on this one or overwrite all three fields.
    m_Text = ManagedStringFromUTF8("");
    m_Image = nullptr;
    m_Tooltip = ManagedStringFromUTF8("");
}

// The default construction runs first so that image and tooltip are set too; then the text is
// replaced. A null text is stored as null.
void GUIContentMembers::Construct(ManagedString* text) {
    Construct();
    m_Text = text;
}

// A shallow copy: the new content refers to the same strings and image as the source, but
// assigning a field of one later does not affect the other.
void GUIContentMembers::Construct(GUIContentLayout* source) {
    // Tested before any field is written, so a null source raises the managed null reference
    // exception and leaves this content untouched.
    if (source == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

// Doubles as the initialiser of the temporary contents, which is why Temp and ClearStaticCache
// call it and drop the result.
GUIContentLayout* GUIContentMembers::None() {
    // One test stands for all four objects, so they have to be created together in this block. A
    // new shared content belongs here as well, or its users would meet a null pointer.
    if (g_ContentNone == nullptr) {
        g_ContentNone = NewContent();
        g_TempText = NewContent();
        g_TempImage = NewContent();
        g_TempTextImage = NewContent();
    }
    return g_ContentNone;
}

// Gives the caller a content of its own, unlike None and Temp, which hand out shared ones. A null
// source raises from the copying constructor.
GUIContentLayout* GUIContentMembers::Copy(GUIContentLayout* source) {
    auto* content = static_cast<GUIContentMembers*>(ManagedHeap::NewObject(g_Content));
    content->Construct(source);
    return content;
}

// Avoids an allocation per call by reusing one content. The result is valid only until the next
// call with a text: after Temp("A") and then Temp("B"), both returned pointers are the same object
// and read "B". Use Copy to keep one.
GUIContentLayout* GUIContentMembers::Temp(ManagedString* text) {
    // Called for its side effect: it makes sure g_TempText exists before the next line writes to
    // it.
    None();
    g_TempText->m_Text = text;
    return g_TempText;
}

// Uses a different shared object from the text overload, so a temporary text and a temporary image
// can be in use at the same time, though not two images.
GUIContentLayout* GUIContentMembers::Temp(EngineObjectLayout* image) {
    None();
    g_TempImage->m_Image = image;
    return g_TempImage;
}

// Drops the references held by the temporary contents, so that they no longer keep a text or image
// in use. The objects stay and are filled again by the next Temp; the content returned by None is
// not touched.
void GUIContentMembers::ClearStaticCache() {
    // Without this, clearing before the first Temp or None would write through null pointers.
    None();
    // The text becomes null here, not the string Construct gave it, so a pointer kept from an
    // earlier Temp now reads a null text.
    g_TempText->m_Text = nullptr;
    g_TempImage->m_Image = nullptr;
    g_TempTextImage->m_Text = nullptr;
    g_TempTextImage->m_Image = nullptr;
}

// ----- GUIStyle

void GUIStyleMembers::Construct() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::Init()");
    binding.Get<GUIStyleCalls::Init>()(this);
}

void GUIStyleMembers::Finalize() {
    FinalizeWith<GUIStyleLayout>(this, [](GUIStyleLayout* self) {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::Cleanup()");
        // There is no source-style test as in the other two finalisers: a style owns its block,
        // and the states and offsets taken from it rely on this call for the release.
        binding.Get<GUIStyleCalls::Cleanup>()(self);
    });
}

ManagedString* GUIStyleMembers::GetName() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_name()");
    return binding.Get<GUIStyleCalls::get_name>()(this);
}

void GUIStyleMembers::SetName(ManagedString* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::set_name(System.String)");
    binding.Get<GUIStyleCalls::set_name>()(this, value);
}

// Answers the state object for a slot, creating it on first request and the same one from then on.
// The slot indexes kGUIStyleStateFields directly and is not checked, so it must lie from 0 to
// kGUIStyleStateSlots - 1.
GUIStyleStateLayout* GUIStyleMembers::StateOf(int32_t slot) {
    // A reference to the member itself, picked through the table of member pointers, so that the
    // assignment at the end fills the cache in the style and not a local copy.
    GUIStyleStateLayout*& field = this->*kGUIStyleStateFields[slot];
    if (field != nullptr)
        return field;
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)");
    void* block = binding.Get<GUIStyleCalls::GetSlotPtr>()(this, slot);
    // Construct is left out on purpose: it would run Init for a standalone state, whereas this one
    // has to work on the block the style already has.
    auto* state = static_cast<GUIStyleStateMembers*>(ManagedHeap::NewObject(g_State));
    state->m_Ptr = block;
    // Marks the state as borrowed, which makes its finaliser leave the block alone, and records
    // the style that the block belongs to.
    state->m_SourceStyle = this;
    // Needs m_Ptr in place, since the native getter is handed this state. It brings in a
    // background the style already has.
    state->RefreshAssetReference();
    // Stored last, so a failure in one of the steps above leaves the field null and the next
    // request starts over.
    field = state;
    return field;
}

// The counterpart of StateOf for the sides of a style. The caller supplies both the caching field
// and the native slot, and the two must belong together: a wrong pair would cache, say, the
// padding block as the margin.
RectOffsetLayout* GUIStyleMembers::OffsetOf(RectOffsetLayout*& field, int32_t slot) {
    if (field != nullptr)
        return field;
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::GetRectOffsetPtr(System.Int32)");
    void* block = binding.Get<GUIStyleCalls::GetSlotPtr>()(this, slot);
    auto* offset = static_cast<RectOffsetLayout*>(ManagedHeap::NewObject(g_Offset));
    offset->m_Ptr = block;
    // As with states, this stops the offset's finaliser from releasing memory that belongs to the
    // style.
    offset->m_SourceStyle = this;
    field = offset;
    return field;
}

// The native slots are 0 for border, 1 for margin and 2 for padding. This order differs from the
// one in which DefineGUIStyleClasses adds the fields, so do not derive one from the other.
RectOffsetLayout* GUIStyleMembers::GetBorder() {
    return OffsetOf(m_Border, 0);
}
RectOffsetLayout* GUIStyleMembers::GetMargin() {
    return OffsetOf(m_Margin, 1);
}
RectOffsetLayout* GUIStyleMembers::GetPadding() {
    return OffsetOf(m_Padding, 2);
}

// Answers the plain number of an ImagePosition value; the managed signature gives it the enum
// type.
int32_t GUIStyleMembers::GetImagePosition() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_imagePosition()");
    return binding.Get<GUIStyleCalls::get_int>()(this);
}
// The managed side passes a TextAnchor, which arrives here as its underlying integer and goes on
// without a range check.
void GUIStyleMembers::SetAlignment(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::set_alignment(OrvexEngine.TextAnchor)");
    binding.Get<GUIStyleCalls::set_int>()(this, value);
}
bool GUIStyleMembers::GetWordWrap() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_wordWrap()");
    return binding.Get<GUIStyleCalls::get_bool>()(this);
}
void GUIStyleMembers::SetContentOffset(Vector2Layout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::INTERNAL_set_contentOffset(OrvexEngine.Vector2&)");
    binding.Get<GUIStyleCalls::INTERNAL_set_contentOffset>()(this, &value);
}
float GUIStyleMembers::GetFixedWidth() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_fixedWidth()");
    return binding.Get<GUIStyleCalls::get_float>()(this);
}
float GUIStyleMembers::GetFixedHeight() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_fixedHeight()");
    return binding.Get<GUIStyleCalls::get_float>()(this);
}
bool GUIStyleMembers::GetStretchWidth() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_stretchWidth()");
    return binding.Get<GUIStyleCalls::get_bool>()(this);
}
void GUIStyleMembers::SetStretchWidth(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::set_stretchWidth(System.Boolean)");
    binding.Get<GUIStyleCalls::set_bool>()(this, value);
}
bool GUIStyleMembers::GetStretchHeight() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::get_stretchHeight()");
    return binding.Get<GUIStyleCalls::get_bool>()(this);
}
void GUIStyleMembers::SetStretchHeight(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::set_stretchHeight(System.Boolean)");
    binding.Get<GUIStyleCalls::set_bool>()(this, value);
}

float GUIStyleMembers::GetLineHeight() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)");
    // This call and the drawing and measuring ones below take the bare native pointer, not the
    // managed style, so the style must have been constructed.
    const float height = binding.Get<GUIStyleCalls::Internal_GetLineHeight>()(m_Ptr);
    // Rounds to a whole number, with halves going away from zero: 13.4 becomes 13 and 13.5 becomes
    // 14.
    return std::round(height);
}

// Forwards with on set to false, so the null test and the native call live in one place.
void GUIStyleMembers::Draw(RectLayout position, GUIContentLayout* content, int32_t controlID) {
    Draw(position, content, controlID, false);
}

void GUIStyleMembers::Draw(RectLayout position, GUIContentLayout* content, int32_t controlID, bool on) {
    // A null content is reported in the log and nothing is drawn; no exception reaches the caller.
    if (content == nullptr) {
        DebugMembers::InternalLog(
            DebugMembers::kErrorLevel,
            ManagedStringFromUTF8("Style.Draw may not be called with GUIContent that is null."), nullptr);
        return;
    }
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,"
        "OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)");
    binding.Get<GUIStyleCalls::INTERNAL_CALL_Internal_Draw2>()(m_Ptr, &position, content, controlID, on);
}

// Zeroes the result first and lets the native side fill it in through the last pointer. The index
// counts into the content's string and is passed on as given.
Vector2Layout GUIStyleMembers::GetCursorPixelPosition(RectLayout position, GUIContentLayout* content,
                                                      int32_t cursorStringIndex) {
    Vector2Layout result{};
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,"
        "OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,OrvexEngine.Vector2&)");
    binding.Get<GUIStyleCalls::INTERNAL_CALL_Internal_GetCursorPixelPosition>()(m_Ptr, &position, content,
                                                                                cursorStringIndex, &result);
    return result;
}

// The size comes back through the out parameter, which starts as zero. CalcHeight, by contrast,
// gets its single number as an ordinary return value.
Vector2Layout GUIStyleMembers::CalcSize(GUIContentLayout* content) {
    Vector2Layout result{};
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&)");
    binding.Get<GUIStyleCalls::Internal_CalcSize>()(m_Ptr, content, &result);
    return result;
}

float GUIStyleMembers::CalcHeight(GUIContentLayout* content, float width) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OrvexEngine.GUIContent,System.Single)");
    return binding.Get<GUIStyleCalls::Internal_CalcHeight>()(m_Ptr, content, width);
}

// Both results are written straight to the caller's variables, so both pointers must refer to
// valid floats.
void GUIStyleMembers::CalcMinMaxWidth(GUIContentLayout* content, float* minWidth, float* maxWidth) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OrvexEngine.GUIContent,System.Single&,"
        "System.Single&)");
    binding.Get<GUIStyleCalls::Internal_CalcMinMaxWidth>()(m_Ptr, content, minWidth, maxWidth);
}

// True when the height can only be known once the width is: no fixed height, wrapped text and
// something other than "ImageOnly", which is 2. Fixed height 0 with wrapping and position 0 gives
// true; position 2 gives false; a fixed height of 20 gives false without the other two queries.
bool GUIStyleMembers::GetIsHeightDependantOnWidth() {
    return GetFixedHeight() == 0.0f && GetWordWrap() && GetImagePosition() != 2;
}

ManagedString* GUIStyleMembers::ToString() {
    // The joined string is a temporary that lives until the end of the full expression, so its
    // c_str stays valid while the managed string is made. A style named box gives "GUIStyle
    // 'box'".
    return ManagedStringFromUTF8(("GUIStyle '" + ManagedStringToUTF8(GetName()) + "'").c_str());
}

// Made on first request and then kept, so all callers share one style and should treat it as
// read-only.
GUIStyleLayout* GUIStyleMembers::GetNone() {
    if (g_None == nullptr)
        g_None = NewShared();
    return g_None;
}

// Every call makes a new style; sharing it is up to the caller, which keeps the pointer as GetNone
// does.
GUIStyleLayout* GUIStyleMembers::NewShared() {
    // Never destroyed, so the records stay reachable past the end of the program's statics.
    static auto* const records = new std::vector<void*>();
    auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(g_Style));
    style->Construct();
    // Has to follow Construct, because the native record exists only after Init. The list holds
    // these native pointers, not the managed styles.
    records->push_back(style->m_Ptr);
    return style;
}

// Static on both sides: the font applies to no particular style, so no native style pointer is
// passed.
void GUIStyleMembers::SetDefaultFont(EngineObjectLayout* font) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::SetDefaultFont(OrvexEngine.Font)");
    binding.Get<GUIStyleCalls::SetDefaultFont>()(font);
}

// Brings the managed references, the font and each state's background, in line with what the
// native style holds.
void GUIStyleMembers::CreateObjectReferences() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIStyle::GetFontInternal()");
    m_FontInternal = binding.Get<GUIStyleCalls::GetFontInternal>()(this);
    // StateOf creates the states that do not exist yet and already refreshes those. The explicit
    // refresh is for states cached earlier, whose background may have changed on the native side
    // since.
    for (int32_t slot = 0; slot < kGUIStyleStateSlots; ++slot)
        static_cast<GUIStyleStateMembers*>(StateOf(slot))->RefreshAssetReference();
}

// This and the two getters after it answer null until DefineGUIStyleClasses has run.
ManagedClass* GetGUIStyleClass() {
    return g_Style;
}
ManagedClass* GetRectOffsetClass() {
    return g_Offset;
}
ManagedClass* GetGUIContentClass() {
    return g_Content;
}

namespace {

// Ties each managed signature to its C++ method. The method is a template argument, while the
// return and parameter types are listed by hand, so a changed C++ signature needs its managed list
// changed too.
void DefineOffset(ManagedClass& offset) {
    using R = RectOffsetMembers;
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    // Construct is overloaded, so its address is ambiguous without a cast. The cast picks the
    // overload, and the parameter list must match it.
    DefineManagedMethod<static_cast<void (R::*)()>(&R::Construct)>(offset, ".ctor", kConstructor, none, {});
    DefineManagedMethod<static_cast<void (R::*)(int32_t, int32_t, int32_t, int32_t)>(&R::Construct)>(
        offset, ".ctor", kConstructor, none, {integer, integer, integer, integer});
    // Linking the method to the root object's finaliser makes it an override of that one and not
    // an unrelated method that happens to be called Finalize.
    DefineManagedMethod<&R::Finalize>(offset, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&R::GetLeft>(offset, "get_left", kProperty, integer, {});
    DefineManagedMethod<&R::SetLeft>(offset, "set_left", kProperty, none, {integer});
    DefineManagedMethod<&R::GetRight>(offset, "get_right", kProperty, integer, {});
    DefineManagedMethod<&R::SetRight>(offset, "set_right", kProperty, none, {integer});
    DefineManagedMethod<&R::GetTop>(offset, "get_top", kProperty, integer, {});
    DefineManagedMethod<&R::SetTop>(offset, "set_top", kProperty, none, {integer});
    DefineManagedMethod<&R::GetBottom>(offset, "get_bottom", kProperty, integer, {});
    DefineManagedMethod<&R::SetBottom>(offset, "set_bottom", kProperty, none, {integer});
    DefineManagedMethod<&R::GetHorizontal>(offset, "get_horizontal", kProperty, integer, {});
    DefineManagedMethod<&R::GetVertical>(offset, "get_vertical", kProperty, integer, {});
    DefineManagedMethod<&R::Remove>(offset, "Remove", kPublicMethod, rect, {rect});
    DefineManagedMethod<&R::ToString>(offset, "ToString", kOverride, GetCoreType(kCoreString), {});
}

// The caller looks up the texture and colour types and passes them in. Background and text colour
// are registered with setters only.
void DefineState(ManagedClass& state, const ManagedType* texture2D, const ManagedType* color) {
    using S = GUIStyleStateMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&S::Construct>(state, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&S::Finalize>(state, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&S::SetBackground>(state, "set_background", kProperty, none, {texture2D});
    DefineManagedMethod<&S::SetTextColor>(state, "set_textColor", kProperty, none, {color});
    DefineManagedMethod<&S::RefreshAssetReference>(state, "RefreshAssetReference", kInternal, none, {});
}

void DefineContent(ManagedClass& content, const ManagedType* texture) {
    using C = GUIContentMembers;
    const ManagedType* self = content.GetType();
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<static_cast<void (C::*)()>(&C::Construct)>(content, ".ctor", kConstructor, none, {});
    DefineManagedMethod<static_cast<void (C::*)(ManagedString*)>(&C::Construct)>(content, ".ctor",
                                                                                 kConstructor, none, {text});
    // The copying constructor takes the content class itself, so the class must exist before its
    // methods are defined.
    DefineManagedMethod<static_cast<void (C::*)(GUIContentLayout*)>(&C::Construct)>(
        content, ".ctor", kConstructor, none, {self});
    DefineManagedMethod<&C::GetText>(content, "get_text", kProperty, text, {});
    DefineManagedMethod<&C::SetText>(content, "set_text", kProperty, none, {text});
    DefineManagedMethod<&C::None>(content, "get_none", kStaticProperty, self, {});
    // Both Temp methods share a managed name and differ only in the parameter, a string here and a
    // texture in the next one; each cast has to agree with its own type list.
    DefineManagedMethod<static_cast<GUIContentLayout* (*)(ManagedString*)>(&C::Temp)>(
        content, "Temp", kInternal | kManagedMethodStatic, self, {text});
    DefineManagedMethod<static_cast<GUIContentLayout* (*)(EngineObjectLayout*)>(&C::Temp)>(
        content, "Temp", kInternal | kManagedMethodStatic, self, {texture});
    DefineManagedMethod<&C::ClearStaticCache>(content, "ClearStaticCache", kInternal | kManagedMethodStatic,
                                              none, {});
}

// Reads the state, offset and content handles as well as its own class, so all four classes must
// be defined before it is called.
void DefineStyle(ManagedClass& style, ManagedImage& image) {
    using S = GUIStyleMembers;
    const ManagedType* self = style.GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* state = g_State->GetType();
    const ManagedType* offset = g_Offset->GetType();
    const ManagedType* content = g_Content->GetType();
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    // The results of these lookups are used at once, so Vector2 and TextAnchor must already be in
    // the image.
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* anchor = image.FindClass(kNamespace, "TextAnchor")->GetType();
    ManagedClass* imagePosition =
        image.DefineEnum(kNamespace, "ImagePosition", GetCoreClass(kCoreInt32), kPublicClass);
    // Each enum field points at its element of g_ImagePositions, which is why the values sit in
    // static storage and not in a local array.
    for (size_t index = 0; index < std::size(g_ImagePositions); ++index)
        imagePosition->AddStaticField(kImagePositionNames[index], &g_ImagePositions[index],
                                      imagePosition->GetType(), kLiteralField);
    DefineManagedMethod<&S::Construct>(style, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&S::Finalize>(style, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&S::GetName>(style, "get_name", kProperty, text, {});
    DefineManagedMethod<&S::SetName>(style, "set_name", kProperty, none, {text});
    // The template number is the state slot, in the order of kStateFields. The second four repeat
    // the first with "on", so the on variant of a slot is that slot plus 4: hover is 1 and onHover
    // is 5.
    DefineManagedMethod<&S::GetState<0>>(style, "get_normal", kProperty, state, {});
    DefineManagedMethod<&S::GetState<1>>(style, "get_hover", kProperty, state, {});
    DefineManagedMethod<&S::GetState<2>>(style, "get_active", kProperty, state, {});
    DefineManagedMethod<&S::GetState<3>>(style, "get_focused", kProperty, state, {});
    DefineManagedMethod<&S::GetState<4>>(style, "get_onNormal", kProperty, state, {});
    DefineManagedMethod<&S::GetState<5>>(style, "get_onHover", kProperty, state, {});
    DefineManagedMethod<&S::GetState<6>>(style, "get_onActive", kProperty, state, {});
    DefineManagedMethod<&S::GetState<7>>(style, "get_onFocused", kProperty, state, {});
    DefineManagedMethod<&S::GetBorder>(style, "get_border", kProperty, offset, {});
    DefineManagedMethod<&S::GetMargin>(style, "get_margin", kProperty, offset, {});
    DefineManagedMethod<&S::GetPadding>(style, "get_padding", kProperty, offset, {});
    DefineManagedMethod<&S::GetImagePosition>(style, "get_imagePosition", kProperty, imagePosition->GetType(),
                                              {});
    DefineManagedMethod<&S::SetAlignment>(style, "set_alignment", kProperty, none, {anchor});
    DefineManagedMethod<&S::GetWordWrap>(style, "get_wordWrap", kProperty, boolean, {});
    DefineManagedMethod<&S::SetContentOffset>(style, "set_contentOffset", kProperty, none, {vector2});
    DefineManagedMethod<&S::GetFixedWidth>(style, "get_fixedWidth", kProperty, single, {});
    DefineManagedMethod<&S::GetFixedHeight>(style, "get_fixedHeight", kProperty, single, {});
    DefineManagedMethod<&S::GetStretchWidth>(style, "get_stretchWidth", kProperty, boolean, {});
    DefineManagedMethod<&S::SetStretchWidth>(style, "set_stretchWidth", kProperty, none, {boolean});
    DefineManagedMethod<&S::GetStretchHeight>(style, "get_stretchHeight", kProperty, boolean, {});
    DefineManagedMethod<&S::SetStretchHeight>(style, "set_stretchHeight", kProperty, none, {boolean});
    DefineManagedMethod<&S::GetLineHeight>(style, "get_lineHeight", kProperty, single, {});
    // The managed side gets both Draw overloads. Without the last argument the call goes through
    // the shorter one, which draws with on as false.
    DefineManagedMethod<static_cast<void (S::*)(RectLayout, GUIContentLayout*, int32_t)>(&S::Draw)>(
        style, "Draw", kPublicMethod, none, {rect, content, integer});
    DefineManagedMethod<static_cast<void (S::*)(RectLayout, GUIContentLayout*, int32_t, bool)>(&S::Draw)>(
        style, "Draw", kPublicMethod, none, {rect, content, integer, boolean});
    DefineManagedMethod<&S::GetCursorPixelPosition>(style, "GetCursorPixelPosition", kPublicMethod, vector2,
                                                    {rect, content, integer});
    DefineManagedMethod<&S::CalcSize>(style, "CalcSize", kPublicMethod, vector2, {content});
    DefineManagedMethod<&S::CalcHeight>(style, "CalcHeight", kPublicMethod, single, {content, single});
    DefineManagedMethod<&S::GetIsHeightDependantOnWidth>(style, "get_isHeightDependantOnWidth", kProperty,
                                                         boolean, {});
    DefineManagedMethod<&S::ToString>(style, "ToString", kOverride, text, {});
    DefineManagedMethod<&S::GetNone>(style, "get_none", kStaticProperty, self, {});
    // Looks up Font in place, so that class too has to be in the image by now.
    DefineManagedMethod<&S::SetDefaultFont>(style, "SetDefaultFont", kInternal | kManagedMethodStatic, none,
                                            {image.FindClass(kNamespace, "Font")->GetType()});
    DefineManagedMethod<&S::CreateObjectReferences>(style, "CreateObjectReferences", kInternal, none, {});
}

} // namespace

// Works in three passes: the classes, then their fields, then their methods. Rect, Color, Vector2,
// TextAnchor, Font, Texture and Texture2D must be defined beforehand, since their types are
// fetched along the way.
void DefineGUIStyleClasses(ManagedImage& image) {
    const ManagedType* pointer = GetCoreType(kCoreIntPtr);
    ManagedClass* object = GetCoreClass(kCoreObject);
    // All four classes come before any field because they refer to each other: a style has fields
    // of type GUIStyleState, and a state has a field of type GUIStyle.
    g_Style = DefineClass<GUIStyleLayout>(image, "GUIStyle", object, kSerializableClass);
    g_State = DefineClass<GUIStyleStateLayout>(image, "GUIStyleState", object, kSerializableClass);
    g_Offset = DefineClass<RectOffsetLayout>(image, "RectOffset", object, kSerializableClass);
    g_Content = DefineClass<GUIContentLayout>(image, "GUIContent", object, kSerializableClass);
    const ManagedType* style = g_Style->GetType();
    const ManagedType* state = g_State->GetType();
    const ManagedType* offset = g_Offset->GetType();
    g_Style->AddField("m_Ptr", &GUIStyleLayout::m_Ptr, pointer, kManagedFieldPrivate);
    // Names in slot order. Each is paired by index with the member pointer in
    // kGUIStyleStateFields, so a reordering of either would expose a state under the wrong name.
    constexpr const char* kStateFields[kGUIStyleStateSlots] = {"m_Normal",   "m_Hover",    "m_Active",
                                                               "m_Focused",  "m_OnNormal", "m_OnHover",
                                                               "m_OnActive", "m_OnFocused"};
    for (int32_t slot = 0; slot < kGUIStyleStateSlots; ++slot)
        g_Style->AddField(kStateFields[slot], kGUIStyleStateFields[slot], state, kManagedFieldPrivate);
    // Padding is added before margin here, though margin has the lower native slot in OffsetOf.
    // The name, not the position, ties each field to its member.
    g_Style->AddField("m_Border", &GUIStyleLayout::m_Border, offset, kManagedFieldPrivate);
    g_Style->AddField("m_Padding", &GUIStyleLayout::m_Padding, offset, kManagedFieldPrivate);
    g_Style->AddField("m_Margin", &GUIStyleLayout::m_Margin, offset, kManagedFieldPrivate);
    g_Style->AddField("m_Overflow", &GUIStyleLayout::m_Overflow, offset, kManagedFieldPrivate);
    g_Style->AddField("m_FontInternal", &GUIStyleLayout::m_FontInternal,
                      image.FindClass(kNamespace, "Font")->GetType(), kManagedFieldPrivate);
    g_State->AddField("m_Ptr", &GUIStyleStateLayout::m_Ptr, pointer, kManagedFieldPrivate);
    // The managed view of the field that StateOf sets and the finaliser tests to decide who owns
    // the block.
    g_State->AddField("m_SourceStyle", &GUIStyleStateLayout::m_SourceStyle, style, kManagedFieldPrivate);
    g_State->AddField("m_BackgroundInternal", &GUIStyleStateLayout::m_BackgroundInternal,
                      image.FindClass(kNamespace, "Texture2D")->GetType(), kManagedFieldPrivate);
    g_Offset->AddField("m_Ptr", &RectOffsetLayout::m_Ptr, pointer, kManagedFieldPrivate);
    g_Offset->AddField("m_SourceStyle", &RectOffsetLayout::m_SourceStyle, style, kManagedFieldPrivate);
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    g_Content->AddField("m_Text", &GUIContentLayout::m_Text, text, kManagedFieldPrivate);
    g_Content->AddField("m_Image", &GUIContentLayout::m_Image, texture, kManagedFieldPrivate);
    g_Content->AddField("m_Tooltip", &GUIContentLayout::m_Tooltip, text, kManagedFieldPrivate);

    // Methods come last, since their signatures use the types of the classes above, and
    // DefineStyle reads three of the other handles directly.
    DefineOffset(*g_Offset);
    DefineState(*g_State, image.FindClass(kNamespace, "Texture2D")->GetType(),
                ManagedValueClass<ColorLayout>::s_Class->GetType());
    DefineContent(*g_Content, texture);
    DefineStyle(*g_Style, image);
}

} // namespace Orvex
