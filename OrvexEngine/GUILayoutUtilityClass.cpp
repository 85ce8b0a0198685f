// OrvexEngine/GUILayoutUtilityClass.cpp
#include "OrvexEngine/GUILayoutUtilityClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUICalls.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/Interop/ScreenMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// These two types decide how the calls below behave. A layout event records groups and entries for
// a later measure; a used event records groups but answers a rectangle request with the dummy; any
// other type walks the recorded tree. The walk goes by position, so a script must make the same
// layout calls in the same order in both kinds of event.
constexpr int32_t kLayoutEvent = 8;
constexpr int32_t kUsedEvent = 12;

// The three class handles stay null until DefineGUILayoutUtilityClasses sets them, so no cache or
// list can be made before it has run.
ManagedClass* g_Cache = nullptr;
ManagedClass* g_GroupList = nullptr;
ManagedClass* g_CacheList = nullptr;

// The managed list keeps every cache alive for the collector; the maps find them by id.
ManagedList* g_KeptCaches = nullptr;
// Layouts and windows have separate maps, so a layout with id 5 and a window with id 5 keep two
// different caches.
std::unordered_map<int32_t, LayoutCacheLayout*> g_StoredLayouts;
std::unordered_map<int32_t, LayoutCacheLayout*> g_StoredWindows;
// One working cache for all ids. Current() creates it once, and selecting an id only copies that
// id's three references into it, so a pointer to it stays valid while the selection changes.
LayoutCacheLayout* g_CurrentLayoutCache = nullptr;
// Made on first use by GetSpaceStyle. Entries are recognised as spaces by this pointer, so it must
// remain one shared object.
GUIStyleLayout* g_SpaceStyle = nullptr;

// NewObject only allocates here; Construct has to run before the list is used.
ManagedList* NewList(ManagedClass* listClass) {
    auto* list = static_cast<ManagedList*>(ManagedHeap::NewObject(listClass));
    list->Construct();
    return list;
}

// ----- the open groups: a list used as a stack

void Push(ManagedList* stack, GUILayoutGroupLayout* group) {
    stack->AddReference(group);
}

// Needs at least one open group, since an empty stack would ask for index -1. EndLayoutGroup
// checks the size before it calls this.
GUILayoutGroupLayout* Peek(ManagedList* stack) {
    return static_cast<GUILayoutGroupLayout*>(stack->ReferenceAt(stack->m_Size - 1));
}

// Works on the list's fields directly: shrinks the size, then clears the slot that was freed so
// that the array no longer keeps the removed group alive for the collector.
void Pop(ManagedList* stack) {
    if (stack->m_Size == 0)
        RaiseManagedException(ManagedException::NewCore(kCoreException, "Stack empty."));
    // The size drops first because the new size is also the index of the removed element: with 3
    // groups it becomes 2, and slot 2 is cleared.
    --stack->m_Size;
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(stack->m_Items, size_t(stack->m_Size), sizeof(void*))) =
        nullptr;
    // A managed list counts its changes so that an enumerator can notice them; changing the fields
    // by hand means counting by hand too.
    ++stack->m_Version;
}

// Empties the list in place and keeps the object, because the selected cache and the current one
// hold the same list.
void Clear(ManagedList* stack) {
    while (stack->m_Size > 0)
        Pop(stack);
}

// The root is both topLevel and the bottom of the stack, so closing the outermost group inside it
// finds the root again through Peek. Areas are kept apart, as children of the windows group.
LayoutCacheLayout* NewCache() {
    auto* cache = static_cast<LayoutCacheLayout*>(ManagedHeap::NewObject(g_Cache));
    cache->topLevel = GUILayoutGroupMembers::New();
    cache->layoutGroups = NewList(g_GroupList);
    Push(cache->layoutGroups, cache->topLevel);
    cache->windows = GUILayoutGroupMembers::New();
    return cache;
}

// Raises the null-reference exception when there is no current event, so the layout calls that
// depend on the type fail outside event handling instead of guessing one.
int32_t CurrentEventType() {
    auto* current = static_cast<EventMembers*>(EventMembers::GetCurrent());
    if (current == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return current->GetType();
}

// True when a group call must create its group rather than read one. Used events count as well, so
// that a group opened after the event was consumed does not look for a recorded partner.
bool RecordsIn(int32_t type) {
    return type == kLayoutEvent || type == kUsedEvent;
}

// The next recorded entry, which must be a group; its children are read again from the first.
GUILayoutGroupLayout* NextGroup(GUILayoutGroupMembers* parent, int32_t type) {
    // Advances the parent's cursor, so one call consumes one recorded child. If the script now
    // opens a group where the layout event recorded a plain entry, the check below raises instead
    // of casting the entry to a group.
    GUILayoutEntryLayout* next = parent->GetNext();
    if (!IsGUILayoutGroup(next)) {
        const std::string message = "GUILayout: Mismatched LayoutGroup." + EventMembers::TypeName(type);
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message.c_str()));
    }
    auto* group = static_cast<GUILayoutGroupMembers*>(next);
    group->ResetCursor();
    return group;
}

// The group becomes the innermost open one.
void Open(GUILayoutGroupLayout* group) {
    // The stack and topLevel change together: topLevel is the group that receives or supplies the
    // next child, and the stack remembers where to return. Only the current cache's topLevel
    // moves; the stored cache's topLevel stays the root.
    Push(g_CurrentLayoutCache->layoutGroups, group);
    g_CurrentLayoutCache->topLevel = group;
}

// As large as the content wants, never larger than the given size.
void LayoutRoot(GUILayoutGroupLayout* root, bool clampToContent) {
    // The cast goes through the common base because the group layout and GUILayoutEntryMembers are
    // siblings, with no direct static_cast between them.
    auto* entry = static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(root));
    const auto screenWidth = float(ScreenMembers::GetWidth());
    const auto screenHeight = float(ScreenMembers::GetHeight());
    // Widths are measured and placed before heights, because a style's height can depend on its
    // width. The maximum is read after the measure, so it is the content's: on a screen 800 wide,
    // a maximum of 300 gives 300 and one of 1200 gives 800. Without clampToContent both give 800.
    entry->CalcWidth();
    entry->SetHorizontal(0.0f, clampToContent ? std::min(screenWidth, root->maxWidth) : screenWidth);
    entry->CalcHeight();
    entry->SetVertical(0.0f, clampToContent ? std::min(screenHeight, root->maxHeight) : screenHeight);
}

// The low limit is tested first, which settles the result even if the limits cross: with low 100
// and high 80, a value of 50 gives 100 and a value of 120 gives 80.
float ClampLimits(float value, float low, float high) {
    if (value < low)
        return low;
    return value > high ? high : value;
}

// In a layout event a new root (styled for a window) and a new list of areas replace the cache's;
// in any other event the calls read the cache's tree. Answers the new root, or null.
GUILayoutGroupMembers* BeginSelected(LayoutCacheLayout* cache, GUIStyleLayout* windowStyle) {
    LayoutCacheLayout* current = GUILayoutUtilityMembers::Current();
    if (CurrentEventType() != kLayoutEvent) {
        // Points topLevel back at the root, whichever group was the innermost open one before, so
        // that reading starts from the outermost level.
        current->topLevel = cache->topLevel;
        current->layoutGroups = cache->layoutGroups;
        current->windows = cache->windows;
        return nullptr;
    }
    GUILayoutGroupMembers* root = GUILayoutGroupMembers::New();
    if (windowStyle != nullptr)
        static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(root))->SetStyle(windowStyle);
    // Both caches get the new root: the current one for the calls of this event, the stored one so
    // that later events with the same id find the tree.
    cache->topLevel = current->topLevel = root;
    // SelectIDList has already given the current cache this same list, so clearing it and pushing
    // the root updates both. Groups left open by an earlier event are dropped here.
    Clear(cache->layoutGroups);
    Push(cache->layoutGroups, root);
    cache->windows = current->windows = GUILayoutGroupMembers::New();
    return root;
}

} // namespace

// ----- GUILayoutUtility

LayoutCacheLayout* GUILayoutUtilityMembers::Current() {
    // The list of kept caches is created together with the current cache, which is why
    // SelectIDList calls Current() before it adds to that list.
    if (g_CurrentLayoutCache == nullptr) {
        g_KeptCaches = NewList(g_CacheList);
        g_CurrentLayoutCache = NewCache();
    }
    return g_CurrentLayoutCache;
}

GUILayoutGroupMembers* GUILayoutUtilityMembers::TopLevel() {
    return static_cast<GUILayoutGroupMembers*>(Current()->topLevel);
}

// Finds or creates the cache for an id and makes it the selected one. The returned cache is the
// stored one, not the current one, so that BeginSelected can replace the stored tree.
LayoutCacheLayout* GUILayoutUtilityMembers::SelectIDList(int32_t instanceID, bool isWindow) {
    LayoutCacheLayout* current = Current();
    auto& stored = isWindow ? g_StoredWindows : g_StoredLayouts;
    // Indexing inserts a null entry for an unknown id, and the reference lets the new cache be
    // written straight into the map. If creation raises, the entry stays null and the next call
    // tries again.
    LayoutCacheLayout*& cache = stored[instanceID];
    if (cache == nullptr) {
        cache = NewCache();
        g_KeptCaches->AddReference(cache);
    }
    current->topLevel = cache->topLevel;
    current->layoutGroups = cache->layoutGroups;
    current->windows = cache->windows;
    return cache;
}

void GUILayoutUtilityMembers::Begin(int32_t instanceID) {
    // Selection must come first: BeginSelected relies on the current cache already sharing the
    // stored cache's list.
    BeginSelected(SelectIDList(instanceID, false), nullptr);
}

void GUILayoutUtilityMembers::BeginWindow(int32_t windowID, GUIStyleLayout* style, ManagedArray* options) {
    LayoutCacheLayout* cache = SelectIDList(windowID, true);
    // Null means that this is not a layout event: the recorded root already has its id and
    // options, so there is nothing to apply.
    GUILayoutGroupMembers* root = BeginSelected(cache, style);
    if (root == nullptr)
        return;
    // Any id other than -1 sends this root through LayoutSingleGroup in Layout(), instead of
    // fitting it to the screen.
    root->windowID = windowID;
    if (options != nullptr)
        static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(root))->ApplyOptions(options);
}

void GUILayoutUtilityMembers::Layout() {
    LayoutCacheLayout* current = Current();
    if (current->topLevel->windowID == -1)
        LayoutRoot(current->topLevel, true);
    else
        LayoutSingleGroup(current->topLevel);
    // Areas are laid out in a separate pass, as they are not children of the root and take no room
    // in it.
    LayoutFreeGroup(current->windows);
}

// Differs from Layout() in that the root fills the whole screen size even when its content wants
// less, and windowID is not looked at.
void GUILayoutUtilityMembers::LayoutFromEditorWindow() {
    LayoutCacheLayout* current = Current();
    LayoutRoot(current->topLevel, false);
    LayoutFreeGroup(current->windows);
}

void GUILayoutUtilityMembers::LayoutFreeGroup(GUILayoutGroupLayout* toplevel) {
    auto* group = static_cast<GUILayoutGroupMembers*>(toplevel);
    // Each child is laid out independently of its siblings, from its own rectangle and limits. A
    // child that is not a group raises the invalid-cast exception, and the ones before it have
    // then been laid out already.
    for (int32_t index = 0; index < group->Count(); ++index) {
        GUILayoutEntryLayout* child = group->At(index);
        if (!IsGUILayoutGroup(child))
            RaiseManagedException(ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
        LayoutSingleGroup(static_cast<GUILayoutGroupLayout*>(child));
    }
    // The next event reads the areas again from the first one.
    group->ResetCursor();
}

void GUILayoutUtilityMembers::LayoutSingleGroup(GUILayoutGroupLayout* group) {
    auto* entry = static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(group));
    if (group->isWindow) {
        // A window group takes the window manager's rectangle and reports where it was laid out.
        entry->CalcWidth();
        // The rectangle is fetched between measure and placement. Clamping then keeps the window
        // within what its content allows: a window 100 wide whose limits are 150 and 400 is placed
        // 150 wide.
        const RectLayout window = GetWindowRect(group->windowID);
        entry->SetHorizontal(window.x, ClampLimits(window.width, group->minWidth, group->maxWidth));
        entry->CalcHeight();
        entry->SetVertical(window.y, ClampLimits(window.height, group->minHeight, group->maxHeight));
        // Runs after both axes are placed, so the window manager gets the final rectangle.
        MoveWindow(group->windowID, group->rect);
        return;
    }
    // The limits are saved before CalcWidth, because measuring can replace them with the
    // content's. With saved limits of 200 and 200 and a measured maximum of 350, the group is
    // placed 200 wide. Height repeats this once the width is settled. The position already in rect
    // is kept.
    const float minWidth = group->minWidth, maxWidth = group->maxWidth;
    entry->CalcWidth();
    entry->SetHorizontal(group->rect.x, ClampLimits(group->maxWidth, minWidth, maxWidth));
    const float minHeight = group->minHeight, maxHeight = group->maxHeight;
    entry->CalcHeight();
    entry->SetVertical(group->rect.y, ClampLimits(group->maxHeight, minHeight, maxHeight));
}

RectLayout GUILayoutUtilityMembers::GetWindowRect(int32_t windowID) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32,OrvexEngine.Rect&)");
    // Zeroed first, so the result is defined even if the native call writes nothing.
    RectLayout value{};
    binding.Get<GUILayoutUtilityCalls::Internal_GetWindowRect>()(windowID, &value);
    return value;
}

// The native call takes the rectangle by reference; passing the address of this by-value copy
// keeps the caller's rectangle out of its reach.
void GUILayoutUtilityMembers::MoveWindow(int32_t windowID, RectLayout r) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvexEngine.Rect&)");
    binding.Get<GUILayoutUtilityCalls::INTERNAL_CALL_Internal_MoveWindow>()(windowID, &r);
}

// Accepts GUILayoutGroup itself or a class derived from it; null or any other class raises the
// argument exception before anything is allocated.
GUILayoutGroupLayout* GUILayoutUtilityMembers::CreateGUILayoutGroupInstanceOfType(ManagedClass* layoutType) {
    ManagedClass* group = GetGUILayoutGroupClass();
    if (layoutType == nullptr || (layoutType != group && !layoutType->IsSubclassOf(group)))
        RaiseManagedException(
            ManagedException::NewCore(kCoreArgumentException, "LayoutType needs to be of type GUILayoutGroup"));
    ManagedObject* instance = ManagedHeap::NewObject(layoutType);
    // Construct is not virtual, so the scroll group has to be tested for first: it is a layout
    // group too, and the other branch would leave its additional fields unconstructed.
    if (layoutType == GetGUIScrollGroupClass() || layoutType->IsSubclassOf(GetGUIScrollGroupClass()))
        static_cast<GUIScrollGroupMembers*>(instance)->Construct();
    else
        static_cast<GUILayoutGroupMembers*>(instance)->Construct();
    return static_cast<GUILayoutGroupLayout*>(instance);
}

// Recording creates, styles and adds a group; reading takes the next recorded child. Either way
// the group ends up open, so each call needs a matching EndLayoutGroup.
GUILayoutGroupLayout* GUILayoutUtilityMembers::BeginLayoutGroup(GUIStyleLayout* style, ManagedArray* options,
                                                                ManagedClass* layoutType) {
    const int32_t type = CurrentEventType();
    GUILayoutGroupLayout* group = nullptr;
    if (RecordsIn(type)) {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        auto* entry = static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(group));
        entry->SetStyle(style);
        if (options != nullptr)
            entry->ApplyOptions(options);
        TopLevel()->Add(group);
    } else {
        group = NextGroup(TopLevel(), type);
    }
    // Must follow the Add or NextGroup above, which work on the parent through TopLevel(). Opened
    // earlier, the group would become its own parent.
    Open(group);
    return group;
}

void GUILayoutUtilityMembers::EndLayoutGroup() {
    LayoutCacheLayout* current = Current();
    Pop(current->layoutGroups);
    // The root sits at the bottom of the stack, so an empty stack means one close too many.
    // Raising here leaves topLevel unchanged and avoids a Peek at index -1.
    if (current->layoutGroups->m_Size == 0)
        RaiseManagedException(ManagedException::NewCore(kCoreException, "Stack empty."));
    current->topLevel = Peek(current->layoutGroups);
}

// Works like BeginLayoutGroup, but the group joins the windows group, so the enclosing group makes
// no room for it. It is opened on the same stack, and EndLayoutGroup therefore closes it as well.
GUILayoutGroupLayout* GUILayoutUtilityMembers::BeginLayoutArea(GUIStyleLayout* style, ManagedClass* layoutType) {
    const int32_t type = CurrentEventType();
    LayoutCacheLayout* current = Current();
    GUILayoutGroupLayout* group = nullptr;
    if (RecordsIn(type)) {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(group))->SetStyle(style);
        static_cast<GUILayoutGroupMembers*>(current->windows)->Add(group);
    } else {
        group = NextGroup(static_cast<GUILayoutGroupMembers*>(current->windows), type);
    }
    Open(group);
    return group;
}

RectLayout GUILayoutUtilityMembers::GetRect(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options) {
    return DoGetRect(content, style, options);
}

// A fixed size: the same number serves as minimum and maximum on each axis.
RectLayout GUILayoutUtilityMembers::GetRect(float width, float height, GUIStyleLayout* style, ManagedArray* options) {
    return DoGetRect(width, width, height, height, style, options);
}

RectLayout GUILayoutUtilityMembers::DoGetRect(GUIContentLayout* content, GUIStyleLayout* style,
                                              ManagedArray* options) {
    GUIUtilityMembers::CheckOnGUI();
    const int32_t type = CurrentEventType();
    // Returns before touching the tree, so a used event neither adds an entry nor moves the
    // cursor.
    if (type == kUsedEvent)
        return kDummyRect;
    if (type != kLayoutEvent)
        return TopLevel()->GetNext()->rect;
    auto* measured = static_cast<GUIStyleMembers*>(style);
    // When the height depends on the width, no final size exists yet, so a sizer holding the
    // content is recorded and can be measured once the width is known. Otherwise the measured size
    // becomes both minimum and maximum: content of 80 by 20 gives limits 80, 80, 20, 20.
    if (measured->GetIsHeightDependantOnWidth()) {
        auto* sizer = static_cast<GUIWordWrapSizerMembers*>(ManagedHeap::NewObject(GetGUIWordWrapSizerClass()));
        sizer->Construct(style, content, options);
        TopLevel()->Add(sizer);
    } else {
        const Vector2Layout size = measured->CalcSize(content);
        TopLevel()->Add(GUILayoutEntryMembers::New(size.x, size.x, size.y, size.y, style, options));
    }
    return kDummyRect;
}

RectLayout GUILayoutUtilityMembers::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                              GUIStyleLayout* style, ManagedArray* options) {
    const int32_t type = CurrentEventType();
    if (type == kUsedEvent)
        return kDummyRect;
    if (type != kLayoutEvent)
        return TopLevel()->GetNext()->rect;
    TopLevel()->Add(GUILayoutEntryMembers::New(minWidth, maxWidth, minHeight, maxHeight, style, options));
    return kDummyRect;
}

// Stretching is switched off again on each call, so a change made to the shared style does not
// last past the next space.
GUIStyleLayout* GUILayoutUtilityMembers::GetSpaceStyle() {
    if (g_SpaceStyle == nullptr)
        g_SpaceStyle = GUIStyleMembers::NewShared();
    static_cast<GUIStyleMembers*>(g_SpaceStyle)->SetStretchWidth(false);
    return g_SpaceStyle;
}

// Answers null if no space has been requested yet and never creates the style, unlike
// GetSpaceStyle.
GUIStyleLayout* GUILayoutUtilityMembers::PeekSpaceStyle() {
    return g_SpaceStyle;
}

// ----- GUILayout

ManagedArray* GUILayoutMembers::Options(std::initializer_list<GUILayoutOptionLayout*> options) {
    ManagedArray* array = ManagedHeap::NewArray(GetGUILayoutOptionClass(), int32_t(options.size()));
    // Copies the pointers straight into the element storage, which was allocated with exactly one
    // slot per option.
    std::copy(options.begin(), options.end(),
              static_cast<GUILayoutOptionLayout**>(ManagedArrayElementAddress(array, 0, sizeof(void*))));
    return array;
}

// The direction comes from the innermost open group: Space(20) asks for 0 by 20 in a vertical
// group and 20 by 0 in a horizontal one. It takes one entry like a control does, so it must also
// be called in both kinds of event.
void GUILayoutMembers::Space(float pixels) {
    GUIUtilityMembers::CheckOnGUI();
    if (GUILayoutUtilityMembers::TopLevel()->isVertical)
        GUILayoutUtilityMembers::GetRect(0.0f, pixels, GUILayoutUtilityMembers::GetSpaceStyle(),
                                         Options({Height(pixels)}));
    else
        GUILayoutUtilityMembers::GetRect(pixels, 0.0f, GUILayoutUtilityMembers::GetSpaceStyle(),
                                         Options({Width(pixels)}));
}

void GUILayoutMembers::FlexibleSpace() {
    GUIUtilityMembers::CheckOnGUI();
    // Weight 10000 takes nearly all the spare room from controls that stretch with weight 1.
    const bool vertical = GUILayoutUtilityMembers::TopLevel()->isVertical;
    GUILayoutOptionLayout* option = vertical ? ExpandHeight(true) : ExpandWidth(true);
    const int32_t weight = 10000;
    // Replaces the boxed 1 from the expand option. It must be boxed as an integer, since a stretch
    // value read as the wrong kind raises the invalid-cast exception.
    option->value = ManagedHeap::BoxPrimitive(kManagedElementI4, &weight);
    GUILayoutUtilityMembers::GetRect(0.0f, 0.0f, GUILayoutUtilityMembers::GetSpaceStyle(), Options({option}));
}

void GUILayoutMembers::BeginHorizontal(ManagedArray* options) {
    BeginHorizontal(GUIContentMembers::None(), GUIStyleMembers::GetNone(), options);
}

void GUILayoutMembers::BeginHorizontal(GUIStyleLayout* style, ManagedArray* options) {
    BeginHorizontal(GUIContentMembers::None(), style, options);
}

void GUILayoutMembers::BeginHorizontal(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options) {
    GUILayoutGroupLayout* group =
        GUILayoutUtilityMembers::BeginLayoutGroup(style, options, GetGUILayoutGroupClass());
    // Set right after opening and before any child is requested, because Space and FlexibleSpace
    // read it to choose their axis.
    group->isVertical = false;
    // Compared by identity with the shared none objects: a different style or content object draws
    // the box even if it looks empty.
    if (style != GUIStyleMembers::GetNone() || content != GUIContentMembers::None())
        GUIMembers::Box(group->rect, content, style);
}

void GUILayoutMembers::BeginVertical(ManagedArray* options) {
    BeginVertical(GUIContentMembers::None(), GUIStyleMembers::GetNone(), options);
}

void GUILayoutMembers::BeginVertical(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options) {
    GUILayoutGroupLayout* group =
        GUILayoutUtilityMembers::BeginLayoutGroup(style, options, GetGUILayoutGroupClass());
    group->isVertical = true;
    // Content alone draws nothing here.
    if (style != GUIStyleMembers::GetNone())
        GUIMembers::Box(group->rect, content, style);
}

void GUILayoutMembers::BeginArea(RectLayout screenRect, ManagedString* text, GUIStyleLayout* style) {
    BeginArea(screenRect, GUIContentMembers::Temp(text), style);
}

void GUILayoutMembers::BeginArea(RectLayout screenRect, GUIContentLayout* content, GUIStyleLayout* style) {
    GUIUtilityMembers::CheckOnGUI();
    GUILayoutGroupLayout* group = GUILayoutUtilityMembers::BeginLayoutArea(style, GetGUILayoutGroupClass());
    // Only the layout event sets the area's geometry; later events use the rectangle stored in the
    // recorded group, so a screenRect that differs by then has no effect until the next layout.
    if (CurrentEventType() == kLayoutEvent) {
        // The area's clip makes its children's coordinates relative to it.
        group->resetCoords = true;
        group->minWidth = group->maxWidth = screenRect.width;
        group->minHeight = group->maxHeight = screenRect.height;
        // Both far edges are taken before x and y change, since they are derived from them. The
        // near edges then move while the far ones stay: an old right edge of 300 and a new x of 20
        // give a width of 280.
        const float right = group->rect.x + group->rect.width, bottom = group->rect.y + group->rect.height;
        group->rect.x = screenRect.x;
        group->rect.y = screenRect.y;
        group->rect.width = right - screenRect.x;
        group->rect.height = bottom - screenRect.y;
    }
    GUIMembers::BeginGroup(group->rect, content, style);
}

void GUILayoutMembers::EndArea() {
    GUIUtilityMembers::CheckOnGUI();
    if (CurrentEventType() == kUsedEvent)
        return;
    // Undoes BeginArea on both sides: the layout stack first, then the GUI group that BeginArea
    // began for clipping.
    GUILayoutUtilityMembers::EndLayoutGroup();
    GUIMembers::EndGroup();
}

void GUILayoutMembers::Label(ManagedString* text, ManagedArray* options) {
    DoLabel(GUIContentMembers::Temp(text), GUISkinStyle(GUISkinMembers::kLabel), options);
}

void GUILayoutMembers::DoLabel(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options) {
    // In a layout event GetRect records the entry and the label gets the dummy rectangle; the
    // placed one arrives in the later events.
    GUIMembers::Label(GUILayoutUtilityMembers::GetRect(content, style, options), content, style);
}

bool GUILayoutMembers::Button(ManagedString* text, ManagedArray* options) {
    return DoButton(GUIContentMembers::Temp(text), GUISkinStyle(GUISkinMembers::kButton), options);
}

bool GUILayoutMembers::DoButton(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options) {
    return GUIMembers::Button(GUILayoutUtilityMembers::GetRect(content, style, options), content, style);
}

// The slot must be one of GUISkinMembers' style indices, as it indexes m_Styles directly. A
// missing skin raises the null-reference exception.
GUIStyleLayout* GUILayoutMembers::GUISkinStyle(int32_t slot) {
    GUISkinLayout* skin = GUIMembers::GetSkin();
    if (skin == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return skin->m_Styles[slot];
}

GUILayoutOptionLayout* GUILayoutMembers::Width(float width) {
    return GUILayoutOptionMembers::New(GUILayoutOptionMembers::kFixedWidth, width);
}

GUILayoutOptionLayout* GUILayoutMembers::Height(float height) {
    return GUILayoutOptionMembers::New(GUILayoutOptionMembers::kFixedHeight, height);
}

GUILayoutOptionLayout* GUILayoutMembers::ExpandWidth(bool expand) {
    // The integer argument picks the overload that stores an integer, the kind a stretch option is
    // read as; true is stored as 1 and false as 0.
    return GUILayoutOptionMembers::New(GUILayoutOptionMembers::kStretchWidth, int32_t{expand ? 1 : 0});
}

GUILayoutOptionLayout* GUILayoutMembers::ExpandHeight(bool expand) {
    return GUILayoutOptionMembers::New(GUILayoutOptionMembers::kStretchHeight, int32_t{expand ? 1 : 0});
}

namespace {

// Needs g_Cache and the style, option and group classes to exist already, because the signatures
// are built from their types.
void DefineUtility(ManagedClass& utility, const ManagedType* options) {
    using U = GUILayoutUtilityMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* style = GetGUIStyleClass()->GetType();
    const ManagedType* content = GetGUIContentClass()->GetType();
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    const ManagedType* group = GetGUILayoutGroupClass()->GetType();
    constexpr uint32_t internal = kManagedMethodAssembly | kManagedMethodHideBySignature | kManagedMethodStatic;
    DefineManagedMethod<&U::SelectIDList>(utility, "SelectIDList", internal, g_Cache->GetType(), {integer, boolean});
    DefineManagedMethod<&U::Begin>(utility, "Begin", internal, none, {integer});
    DefineManagedMethod<&U::BeginWindow>(utility, "BeginWindow", internal, none, {integer, style, options});
    DefineManagedMethod<&U::EndGroup>(utility, "EndGroup", kInternalStatic, none, {GetCoreType(kCoreString)});
    DefineManagedMethod<&U::Layout>(utility, "Layout", internal, none, {});
    DefineManagedMethod<&U::LayoutFromEditorWindow>(utility, "LayoutFromEditorWindow", internal, none, {});
    DefineManagedMethod<&U::LayoutFreeGroup>(utility, "LayoutFreeGroup", internal, none, {group});
    DefineManagedMethod<&U::LayoutSingleGroup>(utility, "LayoutSingleGroup", kPrivateStatic, none, {group});
    DefineManagedMethod<&U::GetWindowRect>(utility, "Internal_GetWindowRect", kPrivateStatic, rect,
                                           {integer});
    DefineManagedMethod<&U::MoveWindow>(utility, "Internal_MoveWindow", kPrivateStatic, none,
                                        {integer, rect});
    DefineManagedMethod<&U::EndLayoutGroup>(utility, "EndLayoutGroup", internal, none, {});
    using ContentRect = RectLayout (*)(GUIContentLayout*, GUIStyleLayout*, ManagedArray*);
    using SizeRect = RectLayout (*)(float, float, GUIStyleLayout*, ManagedArray*);
    // GetRect is overloaded, so the cast selects which function is bound. Both keep the managed
    // name and differ only in their parameters.
    DefineManagedMethod<static_cast<ContentRect>(&U::GetRect)>(utility, "GetRect", kInternalStatic, rect,
                                                               {content, style, options});
    DefineManagedMethod<static_cast<SizeRect>(&U::GetRect)>(utility, "GetRect", kInternalStatic, rect,
                                                            {single, single, style, options});
    DefineManagedMethod<&U::GetSpaceStyle>(utility, "get_spaceStyle", internal | kManagedMethodSpecialName, style,
                                           {});
}

void DefineLayout(ManagedClass& layout, const ManagedType* options) {
    using L = GUILayoutMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* style = GetGUIStyleClass()->GetType();
    const ManagedType* content = GetGUIContentClass()->GetType();
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    const ManagedType* option = GetGUILayoutOptionClass()->GetType();
    DefineManagedMethod<&L::Label>(layout, "Label", kStaticMethod, none, {GetCoreType(kCoreString), options});
    DefineManagedMethod<&L::Button>(layout, "Button", kStaticMethod, boolean,
                                    {GetCoreType(kCoreString), options});
    DefineManagedMethod<&L::DoLabel>(layout, "DoLabel", kPrivateStatic, none, {content, style, options});
    DefineManagedMethod<&L::DoButton>(layout, "DoButton", kPrivateStatic, boolean, {content, style, options});
    DefineManagedMethod<&L::Space>(layout, "Space", kStaticMethod, none, {single});
    DefineManagedMethod<&L::FlexibleSpace>(layout, "FlexibleSpace", kStaticMethod, none, {});
    DefineManagedMethod<static_cast<void (*)(ManagedArray*)>(&L::BeginHorizontal)>(
        layout, "BeginHorizontal", kStaticMethod, none, {options});
    DefineManagedMethod<static_cast<void (*)(GUIStyleLayout*, ManagedArray*)>(&L::BeginHorizontal)>(
        layout, "BeginHorizontal", kStaticMethod, none, {style, options});
    DefineManagedMethod<static_cast<void (*)(GUIContentLayout*, GUIStyleLayout*, ManagedArray*)>(
        &L::BeginHorizontal)>(layout, "BeginHorizontal", kStaticMethod, none, {content, style, options});
    DefineManagedMethod<&L::EndHorizontal>(layout, "EndHorizontal", kStaticMethod, none, {});
    DefineManagedMethod<static_cast<void (*)(ManagedArray*)>(&L::BeginVertical)>(
        layout, "BeginVertical", kStaticMethod, none, {options});
    DefineManagedMethod<static_cast<void (*)(GUIContentLayout*, GUIStyleLayout*, ManagedArray*)>(
        &L::BeginVertical)>(layout, "BeginVertical", kStaticMethod, none, {content, style, options});
    DefineManagedMethod<&L::EndVertical>(layout, "EndVertical", kStaticMethod, none, {});
    DefineManagedMethod<static_cast<void (*)(RectLayout, ManagedString*, GUIStyleLayout*)>(&L::BeginArea)>(
        layout, "BeginArea", kStaticMethod, none, {rect, GetCoreType(kCoreString), style});
    DefineManagedMethod<static_cast<void (*)(RectLayout, GUIContentLayout*, GUIStyleLayout*)>(&L::BeginArea)>(
        layout, "BeginArea", kStaticMethod, none, {rect, content, style});
    DefineManagedMethod<&L::EndArea>(layout, "EndArea", kStaticMethod, none, {});
    DefineManagedMethod<&L::Width>(layout, "Width", kStaticMethod, option, {single});
    DefineManagedMethod<&L::Height>(layout, "Height", kStaticMethod, option, {single});
    DefineManagedMethod<&L::ExpandWidth>(layout, "ExpandWidth", kStaticMethod, option, {boolean});
    DefineManagedMethod<&L::ExpandHeight>(layout, "ExpandHeight", kStaticMethod, option, {boolean});
}

} // namespace

// The order matters: the cache class comes before the list of caches built from it, and both come
// before DefineUtility, which uses the cache type in a signature. The style and layout entry
// classes must have been defined earlier.
void DefineGUILayoutUtilityClasses(ManagedImage& image) {
    ManagedClass* object = GetCoreClass(kCoreObject);
    ManagedClass* utility = DefineClass(image, "GUILayoutUtility", object);
    g_Cache = DefineClass<LayoutCacheLayout>(image, "GUILayoutUtility/LayoutCache", object, kManagedTypeNotPublic);
    g_GroupList = GetCoreClass(kCoreList)->MakeGenericInstance(GetGUILayoutGroupClass());
    g_CacheList = GetCoreClass(kCoreList)->MakeGenericInstance(g_Cache);
    const ManagedType* group = GetGUILayoutGroupClass()->GetType();
    g_Cache->AddField("topLevel", &LayoutCacheLayout::topLevel, group, kManagedFieldPrivate);
    g_Cache->AddField("layoutGroups", &LayoutCacheLayout::layoutGroups, g_GroupList->GetType(), kManagedFieldPrivate);
    g_Cache->AddField("windows", &LayoutCacheLayout::windows, group, kManagedFieldPrivate);
    // The type of a one-dimensional array of options, shared by the signatures of both classes.
    const ManagedType* options = GetGUILayoutOptionClass()->GetArrayClass(1)->GetType();
    DefineUtility(*utility, options);
    DefineLayout(*DefineClass(image, "GUILayout", object), options);
}

} // namespace Orvex
