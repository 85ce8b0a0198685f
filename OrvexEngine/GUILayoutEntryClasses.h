// OrvexEngine/GUILayoutEntryClasses.h
// The automatic layout's tree in the engine assembly: GUILayoutOption, and the entries
// (GUILayoutEntry, GUIWordWrapSizer) and groups (GUILayoutGroup, GUIScrollGroup) that one layout
// event records, measures bottom-up and places top-down.
#pragma once
#include "OrvexEngine/Interop/GUIStyleCalls.h"

#include <string>

namespace Orvex {

class ManagedImage;
struct ManagedArray;
struct ManagedList;

struct GUILayoutOptionLayout : ManagedObject {
    int32_t type;
    // A boxed float for the six sizes, a boxed integer for the stretches and the spacing.
    ManagedObject* value;
};

struct GUILayoutOptionMembers : GUILayoutOptionLayout {
    enum Type : int32_t {
        kFixedWidth,
        kFixedHeight,
        kMinWidth,
        kMaxWidth,
        kMinHeight,
        kMaxHeight,
        kStretchWidth,
        kStretchHeight,
        kAlignStart,
        kAlignMiddle,
        kAlignEnd,
        kAlignJustify,
        kEqualSize,
        kSpacing
    };
    void Construct(int32_t optionType, ManagedObject* optionValue);
    static GUILayoutOptionLayout* New(Type optionType, float optionValue);
    static GUILayoutOptionLayout* New(Type optionType, int32_t optionValue);
    // The value read as the other kind raises the invalid-cast exception.
    float FloatValue() const;
    int32_t IntValue() const;
};

struct GUILayoutMargin {
    int32_t left, right, top, bottom;
    int32_t Horizontal() const { return left + right; }
    int32_t Vertical() const { return top + bottom; }
};

struct GUILayoutEntryLayout : ManagedObject {
    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    RectLayout rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    GUIStyleLayout* m_Style;
};

struct GUILayoutGroupLayout : GUILayoutEntryLayout {
    ManagedList* entries;
    bool isVertical;
    bool resetCoords;
    float spacing;
    bool sameSize;
    bool isWindow;
    int32_t windowID;
    int32_t cursor;
    int32_t stretchableCountX;
    int32_t stretchableCountY;
    bool userSpecifiedWidth;
    bool userSpecifiedHeight;
    float childMinWidth;
    float childMaxWidth;
    float childMinHeight;
    float childMaxHeight;
    // The group's own margin, kept inline so that a group needs no native record of its own; the
    // margin getter hands scripts a copy.
    GUILayoutMargin m_Margin;
};

struct GUIScrollGroupLayout : GUILayoutGroupLayout {
    float calcMinWidth;
    float calcMaxWidth;
    float calcMinHeight;
    float calcMaxHeight;
    float clientWidth;
    float clientHeight;
    bool allowHorizontalScroll;
    bool allowVerticalScroll;
    bool needsHorizontalScrollbar;
    bool needsVerticalScrollbar;
    GUIStyleLayout* horizontalScrollbar;
    GUIStyleLayout* verticalScrollbar;
};

struct GUIWordWrapSizerLayout : GUILayoutEntryLayout {
    GUIContentLayout* content;
    float forcedMinHeight;
    float forcedMaxHeight;
};

// The virtual passes dispatch on the object's class: a group's, a scroll group's and a sizer's own
// forms, otherwise the plain entry's.
struct GUILayoutEntryMembers : GUILayoutEntryLayout {
    // A null style becomes GUIStyle.none.
    void Construct(float minW, float maxW, float minH, float maxH, GUIStyleLayout* style);
    // The style is kept as given; a null one raises when its settings are read.
    void Construct(float minW, float maxW, float minH, float maxH, GUIStyleLayout* style,
                   ManagedArray* options);
    GUIStyleLayout* GetStyle() { return m_Style; }
    void SetStyle(GUIStyleLayout* value);
    RectOffsetLayout* GetMargin();
    void CalcWidth() { Calc(true); }
    void CalcHeight() { Calc(false); }
    void SetHorizontal(float x, float width) { Set(true, x, width); }
    void SetVertical(float y, float height) { Set(false, y, height); }
    void ApplyStyleSettings(GUIStyleLayout* style);
    void ApplyOptions(ManagedArray* options);
    ManagedString* ToString();

    static GUILayoutEntryMembers* New(float minW, float maxW, float minH, float maxH, GUIStyleLayout* style,
                                      ManagedArray* options);
    // The layout's space style, compared by identity.
    bool IsSpace() const;
    std::string Text();

private:
    void Calc(bool horizontal);
    void Set(bool horizontal, float position, float size);
};

struct GUILayoutGroupMembers : GUILayoutGroupLayout {
    void Construct();
    void Add(GUILayoutEntryLayout* entry);
    // Past the last child raises the argument exception naming the current event.
    GUILayoutEntryLayout* GetNext();
    void ResetCursor() { cursor = 0; }
    int32_t Count() const;
    GUILayoutEntryMembers* At(int32_t index) const;

    static GUILayoutGroupMembers* New();
};

struct GUIScrollGroupMembers : GUIScrollGroupLayout {
    void Construct();
};

struct GUIWordWrapSizerMembers : GUIWordWrapSizerLayout {
    void Construct(GUIStyleLayout* style, GUIContentLayout* source, ManagedArray* options);
};

// The classes, for the layout utility: a group class is GUILayoutGroup or derives from it.
ManagedClass* GetGUILayoutGroupClass();
ManagedClass* GetGUIScrollGroupClass();
ManagedClass* GetGUIWordWrapSizerClass();
ManagedClass* GetGUILayoutOptionClass();
bool IsGUILayoutGroup(const ManagedObject* object);

// After the style classes.
void DefineGUILayoutEntryClasses(ManagedImage& image);

} // namespace Orvex
