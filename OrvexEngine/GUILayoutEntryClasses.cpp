// OrvexEngine/GUILayoutEntryClasses.cpp
#include "OrvexEngine/GUILayoutEntryClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Lays out nested GUI entries one axis at a time: Calc gathers minimum and maximum sizes from the
// children upwards, and Set then hands positions and sizes back down. Widths have to be calculated
// and set before heights, because the height of wrapped text follows from the width it was given.
// Calc and Set choose their work by the object's managed class, so scroll groups, groups, text
// sizers and plain entries share one entry point. The class pointers below are filled by
// DefineGUILayoutEntryClasses, and both object creation and these class tests depend on them.
ManagedClass* g_Option = nullptr;
ManagedClass* g_Entry = nullptr;
ManagedClass* g_Group = nullptr;
ManagedClass* g_ScrollGroup = nullptr;
ManagedClass* g_WordWrapSizer = nullptr;
// The core list class instantiated for g_Entry; a group's Construct allocates its child list from
// it.
ManagedClass* g_EntryList = nullptr;

// Leading spaces for Text, raised by four around a group's children and lowered again after them.
// The counter is shared by all calls, so the nesting depth does not have to be passed along.
int32_t g_Indent = 0;

// An offset's four edges, read once for a pass over a child.
using Edges = GUILayoutMargin;

// Copies the edges out by value, so the passes can compare plain integers without going back to
// the managed offset.
Edges Read(RectOffsetLayout* offset) {
    auto* o = static_cast<RectOffsetMembers*>(offset);
    return {o->GetLeft(), o->GetRight(), o->GetTop(), o->GetBottom()};
}

// Turns a null style into a managed null reference exception before a style call can receive it.
// The cast below relies on the raise not returning.
GUIStyleMembers* Style(GUIStyleLayout* style) {
    if (style == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return static_cast<GUIStyleMembers*>(style);
}

// Compares identity, so a null style does not count as the none style. Groups use the answer to
// choose between handing their children's margins outwards and absorbing them inside.
bool HasNoStyle(const GUILayoutEntryLayout* entry) {
    return entry->m_Style == GUIStyleMembers::GetNone();
}

// Below the minimum gives the minimum, otherwise above the maximum the maximum.
float Clamp(float value, float low, float high) {
    // The minimum is tested first, so the result is defined even for crossed limits: Clamp(5, 10,
    // 8) gives 10, where std::clamp requires low not to exceed high.
    if (value < low)
        return low;
    return value > high ? high : value;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
float Round(float value) {
    return std::round(value);
}

// The data of a boxed value lies directly behind the object header. Nothing here knows the type,
// so callers check the class first.
void* BoxedData(ManagedObject* boxed) {
    return reinterpret_cast<char*>(boxed) + kManagedObjectHeaderSize;
}

void RaiseInvalidCast() {
    RaiseManagedException(ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
}

// False for null, true for the class itself or a subclass. A scroll group therefore also passes as
// g_Group, which is why the dispatchers test for g_ScrollGroup first.
bool Is(const ManagedObject* object, const ManagedClass* klass) {
    return object != nullptr && (object->m_Class == klass || object->m_Class->IsSubclassOf(klass));
}

// An unchecked cast: callers first establish with Is that the entry is a group, because a plain
// entry has none of the group's fields.
GUILayoutGroupMembers* AsGroup(GUILayoutEntryLayout* entry) {
    return static_cast<GUILayoutGroupMembers*>(entry);
}

// A group answers with its own edges, which GroupCalc may have replaced with its children's
// margins; other entries answer with their style's. Reading m_Margin directly also spares the new
// RectOffset that GetMargin creates for a group.
Edges MarginOf(GUILayoutEntryLayout* entry) {
    if (Is(entry, g_Group))
        return AsGroup(entry)->m_Margin;
    return Read(Style(entry->m_Style)->GetMargin());
}

// ----- the plain entry's passes

void EntryApplyStyleSettings(GUILayoutEntryLayout& entry, GUIStyleLayout* style) {
    GUIStyleMembers* s = Style(style);
    // A fixed size wins over the style's stretch setting. Both stretch values are overwritten
    // here, so stretch options have to be applied after the style.
    entry.stretchWidth = s->GetFixedWidth() == 0.0f && s->GetStretchWidth() ? 1 : 0;
    entry.stretchHeight = s->GetFixedHeight() == 0.0f && s->GetStretchHeight() ? 1 : 0;
    entry.m_Style = style;
}

// One axis of an entry's limits, as the options address it.
struct OptionAxis {
    float GUILayoutEntryLayout::*min;
    float GUILayoutEntryLayout::*max;
    int32_t GUILayoutEntryLayout::*stretch;
};
constexpr OptionAxis kWidthOptions{&GUILayoutEntryLayout::minWidth, &GUILayoutEntryLayout::maxWidth,
                                   &GUILayoutEntryLayout::stretchWidth};
constexpr OptionAxis kHeightOptions{&GUILayoutEntryLayout::minHeight, &GUILayoutEntryLayout::maxHeight,
                                    &GUILayoutEntryLayout::stretchHeight};

enum class SizeOption { kFixed, kMin, kMax };

// When two options conflict, the later one wins: minimum 200 then maximum 100 gives 100 to 100,
// and the reverse order gives 200 to 200. Fixed and maximum sizes turn stretching off; a minimum
// leaves it as it was.
void ApplySize(GUILayoutEntryLayout& entry, const OptionAxis& axis, SizeOption kind, float value) {
    float& min = entry.*axis.min;
    float& max = entry.*axis.max;
    switch (kind) {
    case SizeOption::kFixed:
        min = max = value;
        entry.*axis.stretch = 0;
        break;
    case SizeOption::kMin:
        min = value;
        // A maximum that is still zero is raised as well, so a minimum of 50 alone gives 50 to 50.
        // For a group, GroupCalc then finds a nonzero maximum and clears the stretch.
        max = std::max(max, min);
        break;
    case SizeOption::kMax:
        max = value;
        min = std::min(min, max);
        entry.*axis.stretch = 0;
        break;
    }
}

// The six size options in their type order: fixed width and height, then each axis's minimum and maximum.
struct SizeRule {
    const OptionAxis* axis;
    SizeOption kind;
};
// Indexed directly by the option type, so the rows must keep the order of the type values, with
// fixed width at 0. Type 3, maxWidth, picks the width axis and kMax.
constexpr SizeRule kSizeRules[] = {{&kWidthOptions, SizeOption::kFixed}, {&kHeightOptions, SizeOption::kFixed},
                                   {&kWidthOptions, SizeOption::kMin},   {&kWidthOptions, SizeOption::kMax},
                                   {&kHeightOptions, SizeOption::kMin},  {&kHeightOptions, SizeOption::kMax}};

void EntryApplyOptions(GUILayoutEntryLayout& entry, ManagedArray* options) {
    // Null options return before the limit check at the end, so such an entry keeps exactly the
    // limits it was constructed with.
    if (options == nullptr)
        return;
    using O = GUILayoutOptionMembers;
    for (int32_t index = 0; index < ManagedArrayGetLength(options); ++index) {
        auto* option = *static_cast<O**>(ManagedArrayElementAddress(options, size_t(index), sizeof(void*)));
        if (option->type >= O::kFixedWidth && option->type <= O::kMaxHeight) {
            const SizeRule& rule = kSizeRules[option->type];
            ApplySize(entry, *rule.axis, rule.kind, option->FloatValue());
        } else if (option->type == O::kStretchWidth) {
            // Stored as a number and not reduced to a flag: GroupSet multiplies the spare space by
            // it, so a stretch of 2 receives twice as much as a stretch of 1.
            entry.stretchWidth = option->IntValue();
        } else if (option->type == O::kStretchHeight) {
            entry.stretchHeight = option->IntValue();
        }
    }
    // Repairs limits that arrive crossed, such as 80 to 50 from the constructor, which become 80
    // to 80. A zero maximum is left alone because GroupCalc and SizerCalcWidth read zero as not
    // set.
    for (const OptionAxis& axis : {kWidthOptions, kHeightOptions})
        if (entry.*axis.max != 0.0f && entry.*axis.max < entry.*axis.min)
            entry.*axis.max = entry.*axis.min;
}

// ----- groups: one axis at a time, the other mirrored through these views

struct Axis {
    bool along;  // the group stacks its children on this axis
    float GUILayoutEntryLayout::*min;
    float GUILayoutEntryLayout::*max;
    int32_t GUILayoutEntryLayout::*stretch;
    float GUILayoutGroupLayout::*childMin;
    float GUILayoutGroupLayout::*childMax;
    int32_t GUILayoutGroupLayout::*stretchable;
    bool GUILayoutGroupLayout::*userSpecified;
    int32_t Edges::*lead;
    int32_t Edges::*trail;
    bool horizontal;

    // In a vertical group the horizontal view has along false and the vertical view has it true;
    // in a horizontal group it is the other way round. The member pointers let GroupCalc and
    // GroupSet serve both directions with one body, so the two lists must name matching fields in
    // the same order.
    static Axis Of(const GUILayoutGroupLayout& group, bool horizontal) {
        if (horizontal)
            return {!group.isVertical,
                    &GUILayoutEntryLayout::minWidth,
                    &GUILayoutEntryLayout::maxWidth,
                    &GUILayoutEntryLayout::stretchWidth,
                    &GUILayoutGroupLayout::childMinWidth,
                    &GUILayoutGroupLayout::childMaxWidth,
                    &GUILayoutGroupLayout::stretchableCountX,
                    &GUILayoutGroupLayout::userSpecifiedWidth,
                    &Edges::left,
                    &Edges::right,
                    true};
        return {group.isVertical,
                &GUILayoutEntryLayout::minHeight,
                &GUILayoutEntryLayout::maxHeight,
                &GUILayoutEntryLayout::stretchHeight,
                &GUILayoutGroupLayout::childMinHeight,
                &GUILayoutGroupLayout::childMaxHeight,
                &GUILayoutGroupLayout::stretchableCountY,
                &GUILayoutGroupLayout::userSpecifiedHeight,
                &Edges::top,
                &Edges::bottom,
                false};
    }
    float Fixed(GUIStyleMembers* style) const { return horizontal ? style->GetFixedWidth() : style->GetFixedHeight(); }
    bool Stretches(GUIStyleMembers* style) const {
        return horizontal ? style->GetStretchWidth() : style->GetStretchHeight();
    }
    void Calc(GUILayoutEntryMembers* child) const { horizontal ? child->CalcWidth() : child->CalcHeight(); }
    void Set(GUILayoutEntryMembers* child, float position, float size) const {
        horizontal ? child->SetHorizontal(position, size) : child->SetVertical(position, size);
    }
};

void SetEdges(Edges& margin, const Axis& axis, int32_t lead, int32_t trail) {
    margin.*axis.lead = lead;
    margin.*axis.trail = trail;
}

// Measures the children on one axis and derives the group's limits and stretch from them. Limits
// already in the group act as input: the old minimum is a floor, and a nonzero maximum is kept
// unless the new minimum exceeds it. The child totals are stored apart from the limits, because
// GroupSet needs them without the padding.
void GroupCalc(GUILayoutGroupMembers& group, bool horizontal) {
    const Axis axis = Axis::Of(group, horizontal);
    GUIStyleMembers* style = Style(group.m_Style);
    const int32_t count = group.Count();
    // An empty group is exactly as large as its padding, whatever limits it had before: padding of
    // 3 on both sides gives 6 to 6.
    if (count == 0) {
        const Edges padding = Read(style->GetPadding());
        group.*axis.min = group.*axis.max = float(horizontal ? padding.Horizontal() : padding.Vertical());
        return;
    }
    float childMin = 0.0f, childMax = 0.0f;
    int32_t stretchable = 0, leadMin = 0, trailMin = 0;
    if (!axis.along) {
        // The children share this extent: the widest one counts.
        bool first = true;
        for (int32_t index = 0; index < count; ++index) {
            GUILayoutEntryMembers* child = group.At(index);
            // The child is measured before its size and its margin are read, because measuring an
            // unstyled child group can also replace that group's margin.
            axis.Calc(child);
            const Edges m = MarginOf(child);
            // On this axis a space contributes neither size nor margin, only its stretch value.
            if (!child->IsSpace()) {
                leadMin = first ? m.*axis.lead : std::min(leadMin, m.*axis.lead);
                trailMin = first ? m.*axis.trail : std::min(trailMin, m.*axis.trail);
                first = false;
                // Heights of children side by side leave their margins out.
                const float margins = horizontal ? float(m.Horizontal()) : 0.0f;
                childMin = std::max(child->*axis.min + margins, childMin);
                childMax = std::max(child->*axis.max + margins, childMax);
            }
            stretchable += child->*axis.stretch;
        }
        if (horizontal) {
            // The smallest margins are taken off again because they are accounted for separately
            // below. Minimum widths of 50 with margins 4 and 4, and of 40 with margins 10 and 10,
            // give 58 and 60; the larger, less 8, leaves 52.
            childMin -= float(leadMin + trailMin);
            childMax -= float(leadMin + trailMin);
        }
    } else {
        // Side by side along the axis; neighbouring margins collapse to the larger one.
        int32_t lastMargin = 0;
        bool first = true;
        for (int32_t index = 0; index < count; ++index) {
            GUILayoutEntryMembers* child = group.At(index);
            axis.Calc(child);
            const Edges m = MarginOf(child);
            if (!child->IsSpace()) {
                // The first control adds no gap, since its leading margin belongs to the group's
                // edge and is handled after the loop.
                const int32_t gap = first ? 0 : std::max(lastMargin, m.*axis.lead);
                first = false;
                childMin += child->*axis.min + group.spacing + float(gap);
                childMax += child->*axis.max + group.spacing + float(gap);
                lastMargin = m.*axis.trail;
            } else {
                // A space adds just its own size, without spacing or gap, and leaves lastMargin
                // untouched, so the controls on either side of it still collapse their margins
                // with each other.
                childMin += child->*axis.min;
                childMax += child->*axis.max;
            }
            stretchable += child->*axis.stretch;
        }
        // The loop added spacing once per control, which is one too many. Widths 50 and 30 with
        // facing margins 4 and 6 and spacing 2 add up to 52 + 38 = 90, and 88 remains.
        childMin -= group.spacing;
        childMax -= group.spacing;
        // Read after the loop, when a child group's margin has its final value for this pass. The
        // outer margins are not part of childMin; they go into the padding or into the group's own
        // margin.
        leadMin = MarginOf(group.At(0)).*axis.lead;
        trailMin = lastMargin;
    }
    group.*axis.childMin = childMin;
    group.*axis.childMax = childMax;
    group.*axis.stretchable = stretchable;

    float leadPad = 0.0f, trailPad = 0.0f;
    // A styled or explicitly sized group keeps its children's outer margins inside and reserves
    // the larger of padding and margin: padding 4 with margin 6 reserves 6. Otherwise nothing is
    // reserved and the margins become the group's own, so that a parent can collapse them against
    // its neighbours.
    if (!HasNoStyle(&group) || group.*axis.userSpecified) {
        const Edges padding = Read(style->GetPadding());
        leadPad = float(std::max(padding.*axis.lead, leadMin));
        trailPad = float(std::max(padding.*axis.trail, trailMin));
    } else {
        SetEdges(group.m_Margin, axis, leadMin, trailMin);
    }
    group.*axis.min = std::max(group.*axis.min, childMin + leadPad + trailPad);
    // A zero maximum means that none was set: the group may then grow to its children's maximum
    // and takes over their stretch, plus one if its style stretches. A maximum that was set rules
    // out stretching.
    if (group.*axis.max == 0.0f) {
        group.*axis.stretch += stretchable + (axis.Stretches(style) ? 1 : 0);
        group.*axis.max = childMax + leadPad + trailPad;
    } else {
        group.*axis.stretch = 0;
    }
    group.*axis.max = std::max(group.*axis.max, group.*axis.min);
    const float fixed = axis.Fixed(style);
    // Comes last so that a fixed size from the style overrides options, children and padding
    // alike.
    if (fixed != 0.0f) {
        group.*axis.min = group.*axis.max = fixed;
        group.*axis.stretch = 0;
    }
}

float& RectPosition(RectLayout& rect, bool horizontal) {
    return horizontal ? rect.x : rect.y;
}
float& RectSize(RectLayout& rect, bool horizontal) {
    return horizontal ? rect.width : rect.height;
}

// Stores the group's place on one axis and divides it among the children. It uses the child totals
// that GroupCalc left for the same axis, so that axis must have been calculated first.
void GroupSet(GUILayoutGroupMembers& group, bool horizontal, float position, float size) {
    const Axis axis = Axis::Of(group, horizontal);
    RectPosition(group.rect, horizontal) = position;
    RectSize(group.rect, horizontal) = size;
    const int32_t count = group.Count();
    if (count == 0)
        return;
    // With resetCoords the children's positions count from zero, relative to the group's corner,
    // and not from the group's own position.
    float origin = group.resetCoords ? 0.0f : position;
    const bool styled = !HasNoStyle(&group);
    // A stretching child takes the whole extent even beyond its maximum. Any other child is held
    // to its limits: 120 offered to a child of 50 to 80 gives 80.
    const auto fit = [&axis](GUILayoutEntryMembers* child, float extent) {
        return child->*axis.stretch != 0 ? extent : Clamp(extent, child->*axis.min, child->*axis.max);
    };
    if (!axis.along) {
        // Each child gets the whole extent less its margins, or the padding where that is larger.
        if (styled) {
            const Edges padding = Read(Style(group.m_Style)->GetPadding());
            for (int32_t index = 0; index < count; ++index) {
                GUILayoutEntryMembers* child = group.At(index);
                const Edges m = MarginOf(child);
                const float lead = float(std::max(m.*axis.lead, padding.*axis.lead));
                const float trail = float(std::max(m.*axis.trail, padding.*axis.trail));
                axis.Set(child, origin + lead, fit(child, size - trail - lead));
            }
        } else {
            // The group's own margin was taken from its children, so it is added back before each
            // child's margin is removed. With size 100, own margins 4 and 4 and origin 0, a child
            // with margins 4 and 4 lands at 0 with 100, and one with margins 10 and 10 at 6 with
            // 88.
            const Edges own = group.m_Margin;
            const float start = origin - float(own.*axis.lead);
            const float extent = size + float(own.*axis.lead + own.*axis.trail);
            for (int32_t index = 0; index < count; ++index) {
                GUILayoutEntryMembers* child = group.At(index);
                const Edges m = MarginOf(child);
                axis.Set(child, start + float(m.*axis.lead), fit(child, extent - float(m.*axis.lead + m.*axis.trail)));
            }
        }
        return;
    }
    if (styled) {
        const Edges padding = Read(Style(group.m_Style)->GetPadding());
        // Uses the same larger-of-two rule as GroupCalc, so the room reserved there for the first
        // and last child is the room removed here.
        const int32_t lead = std::max(padding.*axis.lead, MarginOf(group.At(0)).*axis.lead);
        const int32_t trail = std::max(padding.*axis.trail, MarginOf(group.At(count - 1)).*axis.trail);
        origin += float(lead);
        size -= float(lead + trail);
    }
    const float share = size - group.spacing * float(count - 1);
    const float childMin = group.*axis.childMin, childMax = group.*axis.childMax;
    const int32_t stretchable = group.*axis.stretchable;
    // Moves each child the same fraction of the way from its minimum to its maximum. Without
    // margins or spacing, children of 50 to 100 and 30 to 30 total 80 to 130; a share of 105 gives
    // 0.5, so they get 75 and 30. Equal totals are handled apart to avoid dividing by zero.
    const float scale =
        childMin == childMax ? 0.0f : std::clamp((share - childMin) / (childMax - childMin), 0.0f, 1.0f);
    // Room beyond the maximum is handed out per stretch unit: a share of 170 against a childMax of
    // 130 with two units gives 20 for each. If no child stretches, the rest stays empty behind the
    // last one.
    const float extra = share > childMax && stretchable >= 1 ? (share - childMax) / float(stretchable) : 0.0f;
    int32_t lastMargin = 0;
    bool first = true;
    float cursor = origin;
    for (int32_t index = 0; index < count; ++index) {
        GUILayoutEntryMembers* child = group.At(index);
        const float extent = child->*axis.min + (child->*axis.max - child->*axis.min) * scale +
                             extra * float(child->*axis.stretch);
        if (!child->IsSpace()) {
            const Edges m = MarginOf(child);
            // The first control's leading margin is already covered by the padding, or lies
            // outside the group when the group has no style.
            const int32_t lead = first ? 0 : m.*axis.lead;
            first = false;
            cursor += float(lastMargin > lead ? lastMargin : lead);
            lastMargin = m.*axis.trail;
        }
        // Only the values handed to the child are rounded; the cursor keeps its fraction so that
        // errors do not add up. Three extents of 33.4 start at 0, 33 and 67, not at 0, 33 and 66.
        axis.Set(child, Round(cursor), Round(extent));
        cursor += extent + group.spacing;
    }
}

// Records what a group tracks beyond an entry's limits: its spacing and which axes were sized
// explicitly. GroupCalc needs those flags because a sized group without a style still keeps its
// children's margins inside. Stretch options do not count as a size.
void GroupApplyOptions(GUILayoutGroupLayout& group, ManagedArray* options) {
    EntryApplyOptions(group, options);
    if (options == nullptr)
        return;
    using O = GUILayoutOptionMembers;
    for (int32_t index = 0; index < ManagedArrayGetLength(options); ++index) {
        auto* option = *static_cast<O**>(ManagedArrayElementAddress(options, size_t(index), sizeof(void*)));
        switch (option->type) {
        case O::kFixedWidth:
        case O::kMinWidth:
        case O::kMaxWidth:
            group.userSpecifiedWidth = true;
            break;
        case O::kFixedHeight:
        case O::kMinHeight:
        case O::kMaxHeight:
            group.userSpecifiedHeight = true;
            break;
        case O::kSpacing:
            // The spacing has to be boxed as an integer; a boxed float raises the invalid cast
            // exception.
            group.spacing = float(option->IntValue());
            break;
        default:
            break;
        }
    }
}

// ----- scroll groups: the content is measured without limits and may be larger than the group

void ScrollCalc(GUIScrollGroupLayout& scroll, bool horizontal) {
    auto& group = static_cast<GUILayoutGroupMembers&>(static_cast<GUILayoutGroupLayout&>(scroll));
    const Axis axis = Axis::Of(group, horizontal);
    const bool allowed = horizontal ? scroll.allowHorizontalScroll : scroll.allowVerticalScroll;
    // Saved before the limits are zeroed for measuring, so that limits set through options can be
    // put back at the end.
    const float oldMin = group.*axis.min, oldMax = group.*axis.max;
    if (allowed)
        group.*axis.min = group.*axis.max = 0.0f;
    GroupCalc(group, horizontal);
    (horizontal ? scroll.calcMinWidth : scroll.calcMinHeight) = group.*axis.min;
    (horizontal ? scroll.calcMaxWidth : scroll.calcMaxHeight) = group.*axis.max;
    // ScrollSetHorizontal decides whether this bar is needed, which is one more reason why width
    // comes before height. The bar's room is added after calcMinHeight was stored, so the stored
    // content height stays free of it.
    if (!horizontal && scroll.needsHorizontalScrollbar) {
        GUIStyleMembers* bar = Style(scroll.horizontalScrollbar);
        const float reserved = bar->GetFixedHeight() + float(Read(bar->GetMargin()).top);
        group.minHeight += reserved;
        group.maxHeight += reserved;
    }
    if (!allowed)
        return;
    // Lets the group shrink below its content: content of 500 leaves calcMinWidth at 500 but
    // lowers the group's minimum to 32. An earlier nonzero minimum then replaces the 32, and an
    // earlier nonzero maximum also ends stretching.
    if (group.*axis.min > 32.0f)
        group.*axis.min = 32.0f;
    if (oldMin != 0.0f)
        group.*axis.min = oldMin;
    if (oldMax != 0.0f) {
        group.*axis.max = oldMax;
        group.*axis.stretch = 0;
    }
}

float VerticalBarWidth(GUIScrollGroupLayout& scroll) {
    GUIStyleMembers* bar = Style(scroll.verticalScrollbar);
    return bar->GetFixedWidth() + float(Read(bar->GetMargin()).left);
}

// Compares the room left beside a vertical bar with the content's minimum. With horizontal
// scrolling allowed, a width of 200 and 16 taken by the bar, content of 300 is laid out at 300 and
// asks for a horizontal bar, while content of 150 is given the remaining 184.
void ScrollSetHorizontal(GUIScrollGroupLayout& scroll, float x, float width) {
    auto& group = static_cast<GUILayoutGroupMembers&>(static_cast<GUILayoutGroupLayout&>(scroll));
    const float client = scroll.needsVerticalScrollbar ? width - VerticalBarWidth(scroll) : width;
    if (scroll.allowHorizontalScroll && client < scroll.calcMinWidth) {
        scroll.needsHorizontalScrollbar = true;
        group.minWidth = scroll.calcMinWidth;
        group.maxWidth = scroll.calcMaxWidth;
        GroupSet(group, true, x, scroll.calcMinWidth);
        // GroupSet has just written the content's width into the rectangle; the group itself
        // occupies the width its parent gave, so that is put back.
        group.rect.width = width;
        scroll.clientWidth = scroll.calcMinWidth;
        return;
    }
    scroll.needsHorizontalScrollbar = false;
    if (scroll.allowHorizontalScroll) {
        group.minWidth = scroll.calcMinWidth;
        group.maxWidth = scroll.calcMaxWidth;
    }
    GroupSet(group, true, x, client);
    group.rect.width = width;
    scroll.clientWidth = client;
}

// Expects ScrollSetHorizontal and the height calculation to have run, since it reads the
// horizontal bar flag, the group's width and calcMinHeight. Content too tall for the room is laid
// out at its full minimum height, while the rectangle keeps the visible height.
void ScrollSetVertical(GUIScrollGroupLayout& scroll, float y, float height) {
    auto& group = static_cast<GUILayoutGroupMembers&>(static_cast<GUILayoutGroupLayout&>(scroll));
    float available = height;
    if (scroll.needsHorizontalScrollbar) {
        GUIStyleMembers* bar = Style(scroll.horizontalScrollbar);
        available -= bar->GetFixedHeight() + float(Read(bar->GetMargin()).top);
    }
    if (scroll.allowVerticalScroll && available < scroll.calcMinHeight) {
        // The heights were measured at a width that left no room for a vertical bar. When the
        // content overflows, it is set again at the narrower width and its height calculated anew,
        // because wrapped text may now need more lines.
        if (!scroll.needsHorizontalScrollbar && !scroll.needsVerticalScrollbar) {
            scroll.clientWidth = std::max(group.rect.width - VerticalBarWidth(scroll), scroll.calcMinWidth);
            // Kept because ScrollSetHorizontal stores the narrower width in the rectangle. The
            // vertical bar flag is false in this branch, so that call does not subtract the bar a
            // second time.
            const float width = group.rect.width;
            ScrollSetHorizontal(scroll, group.rect.x, scroll.clientWidth);
            ScrollCalc(scroll, false);
            group.rect.width = width;
        }
        // Read after the possible ScrollCalc above, which rewrites both values. They are put back
        // after GroupSet so that the group keeps the limits of its visible area and not those of
        // its content.
        const float oldMin = group.minHeight, oldMax = group.maxHeight;
        group.minHeight = scroll.calcMinHeight;
        group.maxHeight = scroll.calcMaxHeight;
        GroupSet(group, false, y, scroll.calcMinHeight);
        group.minHeight = oldMin;
        group.maxHeight = oldMax;
        group.rect.height = height;
        scroll.clientHeight = scroll.calcMinHeight;
        return;
    }
    if (scroll.allowVerticalScroll) {
        group.minHeight = scroll.calcMinHeight;
        group.maxHeight = scroll.calcMaxHeight;
    }
    GroupSet(group, false, y, available);
    group.rect.height = height;
    scroll.clientHeight = available;
}

// ----- word-wrapped text: widths from the style, the height from the width it was given

void SizerCalcWidth(GUIWordWrapSizerLayout& sizer) {
    // Nonzero widths, whether from options or from an earlier pass, are kept; only a limit that is
    // still zero is taken from the text.
    if (sizer.minWidth != 0.0f && sizer.maxWidth != 0.0f)
        return;
    float minWidth = 0.0f, maxWidth = 0.0f;
    Style(sizer.m_Style)->CalcMinMaxWidth(sizer.content, &minWidth, &maxWidth);
    if (sizer.minWidth == 0.0f)
        sizer.minWidth = minWidth;
    if (sizer.maxWidth == 0.0f)
        sizer.maxWidth = maxWidth;
}

void SizerCalcHeight(GUIWordWrapSizerLayout& sizer) {
    if (sizer.forcedMinHeight != 0.0f && sizer.forcedMaxHeight != 0.0f)
        return;
    // Needs the width from the horizontal Set pass. Forced heights have their own fields because
    // the results overwrite minHeight and maxHeight; a second pass at another width can thus still
    // tell an option from an earlier measurement.
    const float height = Style(sizer.m_Style)->CalcHeight(sizer.content, sizer.rect.width);
    sizer.minHeight = sizer.forcedMinHeight != 0.0f ? sizer.forcedMinHeight : height;
    sizer.maxHeight = sizer.forcedMaxHeight != 0.0f ? sizer.forcedMaxHeight : height;
}

std::string Number(float value) {
    char text[32];
    // Writes the shortest text that reads back as the same float, independent of the locale: 0.5
    // gives "0.5" and 100000 gives "1e+05". No terminator is written, so the string's end comes
    // from result.ptr.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

} // namespace

// ----- GUILayoutOption

void GUILayoutOptionMembers::Construct(int32_t optionType, ManagedObject* optionValue) {
    type = optionType;
    value = optionValue;
}

// Boxes the value as a float for FloatValue, while the overload below boxes an integer for
// IntValue. The argument's C++ type therefore decides which reader will accept the option.
GUILayoutOptionLayout* GUILayoutOptionMembers::New(Type optionType, float optionValue) {
    auto* option = static_cast<GUILayoutOptionMembers*>(ManagedHeap::NewObject(g_Option));
    option->Construct(optionType, ManagedHeap::BoxPrimitive(kManagedElementR4, &optionValue));
    return option;
}

GUILayoutOptionLayout* GUILayoutOptionMembers::New(Type optionType, int32_t optionValue) {
    auto* option = static_cast<GUILayoutOptionMembers*>(ManagedHeap::NewObject(g_Option));
    option->Construct(optionType, ManagedHeap::BoxPrimitive(kManagedElementI4, &optionValue));
    return option;
}

float GUILayoutOptionMembers::FloatValue() const {
    // The class must match exactly: a boxed integer is not converted but raises the cast
    // exception, as null does.
    if (value == nullptr || value->m_Class != GetCoreClass(kCoreSingle))
        RaiseInvalidCast();
    return *static_cast<float*>(BoxedData(value));
}

int32_t GUILayoutOptionMembers::IntValue() const {
    if (value == nullptr || value->m_Class != GetCoreClass(kCoreInt32))
        RaiseInvalidCast();
    return *static_cast<int32_t*>(BoxedData(value));
}

// ----- GUILayoutEntry

void GUILayoutEntryMembers::Construct(float minW, float maxW, float minH, float maxH, GUIStyleLayout* style) {
    rect = {};
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    // This overload replaces a null style with the none style. The overload with options passes
    // null on, and applying the style then raises the null reference exception.
    SetStyle(style == nullptr ? GUIStyleMembers::GetNone() : style);
}

void GUILayoutEntryMembers::Construct(float minW, float maxW, float minH, float maxH, GUIStyleLayout* style,
                                      ManagedArray* options) {
    rect = {};
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    SetStyle(style);
    // Has to follow SetStyle, which resets both stretch values; a stretch option applied earlier
    // would be lost.
    ApplyOptions(options);
}

GUILayoutEntryMembers* GUILayoutEntryMembers::New(float minW, float maxW, float minH, float maxH,
                                                  GUIStyleLayout* style, ManagedArray* options) {
    auto* entry = static_cast<GUILayoutEntryMembers*>(ManagedHeap::NewObject(g_Entry));
    entry->Construct(minW, maxW, minH, maxH, style, options);
    return entry;
}

void GUILayoutEntryMembers::SetStyle(GUIStyleLayout* value) {
    m_Style = value;
    ApplyStyleSettings(value);
}

RectOffsetLayout* GUILayoutEntryMembers::GetMargin() {
    if (!Is(this, g_Group))
        return Style(m_Style)->GetMargin();
    const Edges& own = AsGroup(this)->m_Margin;
    // A group holds its margin as plain edges, so a new offset is built on each call, and changing
    // that offset does not change the group.
    auto* copy = static_cast<RectOffsetMembers*>(ManagedHeap::NewObject(GetRectOffsetClass()));
    copy->Construct(own.left, own.right, own.top, own.bottom);
    return copy;
}

void GUILayoutEntryMembers::Calc(bool horizontal) {
    GUILayoutEntryLayout* self = this;
    // Selects by managed class, the more derived class first, because a scroll group would also
    // match g_Group. A plain entry matches none of the tests and keeps the limits from its
    // constructor and options.
    if (Is(self, g_ScrollGroup))
        ScrollCalc(*static_cast<GUIScrollGroupLayout*>(self), horizontal);
    else if (Is(self, g_Group))
        GroupCalc(*AsGroup(self), horizontal);
    else if (Is(self, g_WordWrapSizer))
        horizontal ? SizerCalcWidth(*static_cast<GUIWordWrapSizerLayout*>(self))
                   : SizerCalcHeight(*static_cast<GUIWordWrapSizerLayout*>(self));
}

void GUILayoutEntryMembers::Set(bool horizontal, float position, float size) {
    GUILayoutEntryLayout* self = this;
    if (Is(self, g_ScrollGroup)) {
        auto& scroll = *static_cast<GUIScrollGroupLayout*>(self);
        horizontal ? ScrollSetHorizontal(scroll, position, size) : ScrollSetVertical(scroll, position, size);
    } else if (Is(self, g_Group)) {
        GroupSet(*AsGroup(self), horizontal, position, size);
    } else {
        // Plain entries and text sizers have no children, so storing the place is all that is
        // needed. A sizer's height calculation later reads the width stored here.
        RectPosition(rect, horizontal) = position;
        RectSize(rect, horizontal) = size;
    }
}

void GUILayoutEntryMembers::ApplyStyleSettings(GUIStyleLayout* style) {
    EntryApplyStyleSettings(*this, style);
    if (!Is(this, g_Group))
        return;
    // Starts the group with its style's margin. For an unstyled group without explicit sizes,
    // GroupCalc later replaces it with the children's margins.
    AsGroup(this)->m_Margin = Read(Style(style)->GetMargin());
}

void GUILayoutEntryMembers::ApplyOptions(ManagedArray* options) {
    if (Is(this, g_Group))
        GroupApplyOptions(*AsGroup(this), options);
    else
        EntryApplyOptions(*this, options);
}

bool GUILayoutEntryMembers::IsSpace() const {
    // A space is recognised by the identity of its style. The null test keeps an entry without a
    // style from matching should the space style itself be null.
    return m_Style != nullptr && m_Style == GUILayoutUtilityMembers::PeekSpaceStyle();
}

std::string GUILayoutEntryMembers::Text() {
    std::string text(size_t(std::max(g_Indent, 0)), ' ');
    const std::string styleName =
        m_Style == nullptr ? "NULL" : ManagedStringToUTF8(static_cast<GUIStyleMembers*>(m_Style)->GetName());
    text += std::string(m_Class->GetNamespace()) + "." + m_Class->GetName() + "-" + styleName + " (x:" +
            Number(rect.x) + "-" + Number(rect.x + rect.width) + ", y:" + Number(rect.y) + "-" +
            Number(rect.y + rect.height) + ")   -   W: " + Number(minWidth) + "-" + Number(maxWidth) +
            (stretchWidth != 0 ? "+" : "") + ", H: " + Number(minHeight) + "-" + Number(maxHeight) +
            (stretchHeight != 0 ? "+" : "");
    if (!Is(this, g_Group))
        return text;
    // The group's own left margin follows " Margins: ".
    GUILayoutGroupMembers* group = AsGroup(this);
    // Taken at this group's own depth, so the closing brace lines up with the start of its text.
    // In a group at depth 0 the children start after four spaces and the brace after none.
    const std::string outer(size_t(std::max(g_Indent, 0)), ' ');
    text += " Margins: " + std::to_string(group->m_Margin.left) + " {\n";
    g_Indent += 4;
    for (int32_t index = 0; index < group->Count(); ++index)
        text += group->At(index)->Text() + "\n";
    g_Indent -= 4;
    return text + outer + "}";
}

ManagedString* GUILayoutEntryMembers::ToString() {
    return ManagedStringFromUTF8(Text().c_str());
}

// ----- GUILayoutGroup

void GUILayoutGroupMembers::Construct() {
    entries = static_cast<ManagedList*>(ManagedHeap::NewObject(g_EntryList));
    entries->Construct();
    isVertical = true;
    resetCoords = false;
    spacing = 0.0f;
    sameSize = true;
    isWindow = false;
    windowID = -1;
    cursor = 0;
    // The stretch counts and child totals set here are only starting values: GroupCalc replaces
    // them for a group with children, and without children both passes return before reading them.
    stretchableCountX = stretchableCountY = 100;
    userSpecifiedWidth = userSpecifiedHeight = false;
    childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100.0f;
    m_Margin = {};
    // Runs after m_Margin is cleared, because applying the none style writes that margin again.
    // The zero limits tell GroupCalc that no maximum has been set.
    static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(this))
        ->Construct(0.0f, 0.0f, 0.0f, 0.0f, GUIStyleMembers::GetNone());
}

GUILayoutGroupMembers* GUILayoutGroupMembers::New() {
    auto* group = static_cast<GUILayoutGroupMembers*>(ManagedHeap::NewObject(g_Group));
    group->Construct();
    return group;
}

void GUILayoutGroupMembers::Add(GUILayoutEntryLayout* entry) {
    entries->AddReference(entry);
}

int32_t GUILayoutGroupMembers::Count() const {
    return entries->m_Size;
}

GUILayoutEntryMembers* GUILayoutGroupMembers::At(int32_t index) const {
    return static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(entries->ReferenceAt(index)));
}

GUILayoutEntryLayout* GUILayoutGroupMembers::GetNext() {
    // Hands out the entries in the order they were added, so callers must ask for them in that
    // same order. Asking for a third entry from a group of two raises the argument exception, and
    // the cursor then stays where it is.
    if (cursor < Count())
        return At(cursor++);
    EventLayout* current = EventMembers::GetCurrent();
    const std::string doing =
        current == nullptr ? "" : EventMembers::TypeName(static_cast<EventMembers*>(current)->GetRawType());
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(Count()) + " controls when doing " + doing + "\nAborting";
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message.c_str()));
}

// ----- GUIScrollGroup, GUIWordWrapSizer

void GUIScrollGroupMembers::Construct() {
    allowHorizontalScroll = allowVerticalScroll = true;
    static_cast<GUILayoutGroupMembers*>(static_cast<GUILayoutGroupLayout*>(this))->Construct();
}

void GUIWordWrapSizerMembers::Construct(GUIStyleLayout* style, GUIContentLayout* source, ManagedArray* options) {
    auto* entry = static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(this));
    entry->Construct(0.0f, 0.0f, 0.0f, 0.0f, style);
    // The text is measured later, in the Calc passes, when the caller's content object may already
    // hold something else; hence the copy.
    content = GUIContentMembers::Copy(source);
    EntryApplyOptions(*this, options);
    // Captured before the first height calculation overwrites both limits. Zero means the text
    // decides: with only a maximum of 60 set and text 35 high, the limits become 35 to 60.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

ManagedClass* GetGUILayoutGroupClass() {
    return g_Group;
}
ManagedClass* GetGUIScrollGroupClass() {
    return g_ScrollGroup;
}
ManagedClass* GetGUIWordWrapSizerClass() {
    return g_WordWrapSizer;
}
ManagedClass* GetGUILayoutOptionClass() {
    return g_Option;
}
bool IsGUILayoutGroup(const ManagedObject* object) {
    return Is(object, g_Group);
}

namespace {

void DefineOption(ManagedClass& option, ManagedImage& image) {
    // Static because the fields are registered by address, so the values have to outlive this
    // call.
    static int32_t types[14];
    // The position in this list is the enum value. It must agree with the native option types and,
    // for the first six names, with the rows of kSizeRules.
    constexpr const char* kNames[] = {"fixedWidth",  "fixedHeight",  "minWidth",    "maxWidth",   "minHeight",
                                      "maxHeight",   "stretchWidth", "stretchHeight", "alignStart", "alignMiddle",
                                      "alignEnd",    "alignJustify", "equalSize",   "spacing"};
    ManagedClass* type =
        image.DefineEnum(kNamespace, "GUILayoutOption/Type", GetCoreClass(kCoreInt32), kManagedTypeNestedPublic);
    for (int32_t index = 0; index < 14; ++index) {
        types[index] = index;
        type->AddStaticField(kNames[index], &types[index], type->GetType(),
                             kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    }
    option.AddField("type", &GUILayoutOptionLayout::type, type->GetType(), kManagedFieldPrivate);
    option.AddField("value", &GUILayoutOptionLayout::value, GetCoreType(kCoreObject), kManagedFieldPrivate);
    DefineManagedMethod<&GUILayoutOptionMembers::Construct>(option, ".ctor", kInternalConstructor, GetCoreType(kCoreVoid),
                                                            {type->GetType(), GetCoreType(kCoreObject)});
}

void DefineEntry(ManagedClass& entry, const ManagedType* options) {
    using E = GUILayoutEntryMembers;
    using L = GUILayoutEntryLayout;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* style = GetGUIStyleClass()->GetType();
    const ManagedType* offset = GetRectOffsetClass()->GetType();
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    constexpr uint32_t field = kManagedFieldPublic;
    entry.AddField("minWidth", &L::minWidth, single, field);
    entry.AddField("maxWidth", &L::maxWidth, single, field);
    entry.AddField("minHeight", &L::minHeight, single, field);
    entry.AddField("maxHeight", &L::maxHeight, single, field);
    entry.AddField("rect", &L::rect, rect, field);
    entry.AddField("stretchWidth", &L::stretchWidth, integer, field);
    entry.AddField("stretchHeight", &L::stretchHeight, integer, field);
    entry.AddField("m_Style", &L::m_Style, style, kManagedFieldPrivate);
    using Limits = void (E::*)(float, float, float, float, GUIStyleLayout*);
    using WithOptions = void (E::*)(float, float, float, float, GUIStyleLayout*, ManagedArray*);
    // Construct is overloaded, so the cast to a member pointer type selects which one each
    // constructor registration binds.
    DefineManagedMethod<static_cast<Limits>(&E::Construct)>(entry, ".ctor", kInternalConstructor, none,
                                                            {single, single, single, single, style});
    DefineManagedMethod<static_cast<WithOptions>(&E::Construct)>(entry, ".ctor", kInternalConstructor, none,
                                                                 {single, single, single, single, style, options});
    DefineManagedMethod<&E::GetStyle>(entry, "get_style", kInternalProperty, style, {});
    DefineManagedMethod<&E::SetStyle>(entry, "set_style", kInternalProperty, none, {style});
    DefineManagedMethod<&E::GetMargin>(entry, "get_margin", kInternalProperty | kManagedMethodVirtual, offset, {});
    // The virtual methods are registered on the entry class alone. Groups, scroll groups and
    // sizers need no overrides of their own, since Calc, Set, ApplyStyleSettings, ApplyOptions and
    // GetMargin branch on the object's class.
    DefineManagedMethod<&E::CalcWidth>(entry, "CalcWidth", kInternalVirtual, none, {});
    DefineManagedMethod<&E::CalcHeight>(entry, "CalcHeight", kInternalVirtual, none, {});
    DefineManagedMethod<&E::SetHorizontal>(entry, "SetHorizontal", kInternalVirtual, none, {single, single});
    DefineManagedMethod<&E::SetVertical>(entry, "SetVertical", kInternalVirtual, none, {single, single});
    DefineManagedMethod<&E::ApplyStyleSettings>(entry, "ApplyStyleSettings", kInternalVirtual, none, {style});
    DefineManagedMethod<&E::ApplyOptions>(entry, "ApplyOptions", kInternalVirtual, none, {options});
    DefineManagedMethod<&E::ToString>(entry, "ToString", kInternalVirtual, GetCoreType(kCoreString), {});
}

void DefineGroup(ManagedClass& group) {
    using G = GUILayoutGroupMembers;
    using L = GUILayoutGroupLayout;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* none = GetCoreType(kCoreVoid);
    constexpr uint32_t field = kManagedFieldPublic;
    // The list's type comes from g_EntryList, which must therefore exist before this runs. The
    // group's margin edges are not registered as a field; managed code obtains them through
    // get_margin.
    group.AddField("entries", &L::entries, g_EntryList->GetType(), field);
    group.AddField("isVertical", &L::isVertical, boolean, field);
    group.AddField("resetCoords", &L::resetCoords, boolean, field);
    group.AddField("spacing", &L::spacing, single, field);
    group.AddField("sameSize", &L::sameSize, boolean, field);
    group.AddField("isWindow", &L::isWindow, boolean, field);
    group.AddField("windowID", &L::windowID, integer, field);
    group.AddField("cursor", &L::cursor, integer, field);
    group.AddField("stretchableCountX", &L::stretchableCountX, integer, kManagedFieldPrivate);
    group.AddField("stretchableCountY", &L::stretchableCountY, integer, kManagedFieldPrivate);
    group.AddField("userSpecifiedWidth", &L::userSpecifiedWidth, boolean, kManagedFieldPrivate);
    group.AddField("userSpecifiedHeight", &L::userSpecifiedHeight, boolean, kManagedFieldPrivate);
    group.AddField("childMinWidth", &L::childMinWidth, single, kManagedFieldPrivate);
    group.AddField("childMaxWidth", &L::childMaxWidth, single, kManagedFieldPrivate);
    group.AddField("childMinHeight", &L::childMinHeight, single, kManagedFieldPrivate);
    group.AddField("childMaxHeight", &L::childMaxHeight, single, kManagedFieldPrivate);
    DefineManagedMethod<&G::Construct>(group, ".ctor", kInternalConstructor, none, {});
    DefineManagedMethod<&G::Add>(group, "Add", kInternalMethod, none, {g_Entry->GetType()});
    DefineManagedMethod<&G::GetNext>(group, "GetNext", kInternalMethod, g_Entry->GetType(), {});
    DefineManagedMethod<&G::ResetCursor>(group, "ResetCursor", kInternalMethod, none, {});
}

void DefineScrollGroup(ManagedClass& scroll) {
    using L = GUIScrollGroupLayout;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* style = GetGUIStyleClass()->GetType();
    constexpr uint32_t field = kManagedFieldPublic;
    scroll.AddField("calcMinWidth", &L::calcMinWidth, single, field);
    scroll.AddField("calcMaxWidth", &L::calcMaxWidth, single, field);
    scroll.AddField("calcMinHeight", &L::calcMinHeight, single, field);
    scroll.AddField("calcMaxHeight", &L::calcMaxHeight, single, field);
    scroll.AddField("clientWidth", &L::clientWidth, single, field);
    scroll.AddField("clientHeight", &L::clientHeight, single, field);
    scroll.AddField("allowHorizontalScroll", &L::allowHorizontalScroll, boolean, field);
    scroll.AddField("allowVerticalScroll", &L::allowVerticalScroll, boolean, field);
    scroll.AddField("needsHorizontalScrollbar", &L::needsHorizontalScrollbar, boolean, field);
    scroll.AddField("needsVerticalScrollbar", &L::needsVerticalScrollbar, boolean, field);
    scroll.AddField("horizontalScrollbar", &L::horizontalScrollbar, style, field);
    scroll.AddField("verticalScrollbar", &L::verticalScrollbar, style, field);
    // Only the constructor is added here; measuring and placing are inherited from the entry class
    // and reach the scroll functions through its class tests.
    DefineManagedMethod<&GUIScrollGroupMembers::Construct>(scroll, ".ctor", kInternalConstructor, GetCoreType(kCoreVoid),
                                                           {});
}

void DefineWordWrapSizer(ManagedClass& sizer, const ManagedType* options) {
    using L = GUIWordWrapSizerLayout;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* content = GetGUIContentClass()->GetType();
    sizer.AddField("content", &L::content, content, kManagedFieldPrivate);
    sizer.AddField("forcedMinHeight", &L::forcedMinHeight, single, kManagedFieldPrivate);
    sizer.AddField("forcedMaxHeight", &L::forcedMaxHeight, single, kManagedFieldPrivate);
    DefineManagedMethod<&GUIWordWrapSizerMembers::Construct>(sizer, ".ctor", kInternalConstructor, GetCoreType(kCoreVoid),
                                                             {GetGUIStyleClass()->GetType(), content, options});
}

} // namespace

// Creates the classes first and fills in their members afterwards, because the member signatures
// refer to the other classes. The style, content and rectangle offset classes and the rectangle
// value class have to be defined before this is called, as their types appear in fields and
// signatures.
void DefineGUILayoutEntryClasses(ManagedImage& image) {
    ManagedClass* object = GetCoreClass(kCoreObject);
    g_Option = DefineClass<GUILayoutOptionLayout>(image, "GUILayoutOption", object);
    g_Entry = DefineClass<GUILayoutEntryLayout>(image, "GUILayoutEntry", object, kManagedTypeNotPublic);
    // Each base class is created before the classes derived from it, since DefineClass takes the
    // parent as a finished pointer.
    g_Group = DefineClass<GUILayoutGroupLayout>(image, "GUILayoutGroup", g_Entry, kManagedTypeNotPublic);
    g_ScrollGroup = DefineClass<GUIScrollGroupLayout>(image, "GUIScrollGroup", g_Group, kManagedTypeNotPublic);
    g_WordWrapSizer = DefineClass<GUIWordWrapSizerLayout>(image, "GUIWordWrapSizer", g_Entry, kManagedTypeNotPublic);
    g_EntryList = GetCoreClass(kCoreList)->MakeGenericInstance(g_Entry);
    // The type of an option array, the options parameter of the entry and sizer constructors and
    // of ApplyOptions.
    const ManagedType* options = g_Option->GetArrayClass(1)->GetType();
    DefineOption(*g_Option, image);
    DefineEntry(*g_Entry, options);
    DefineGroup(*g_Group);
    DefineScrollGroup(*g_ScrollGroup);
    DefineWordWrapSizer(*g_WordWrapSizer, options);
}

} // namespace Orvex
