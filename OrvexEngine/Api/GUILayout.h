// OrvexEngine/Api/GUILayout.h
#pragma once
// OrvexEngine.GUILayout for compiled game code: controls placed by the automatic layout, in
// horizontal and vertical groups and areas, with spaces and the size options.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"

namespace OrvexEngine {

// Wraps the engine's layout calls as static functions that take and return light handle types.
// Each call opens an EngineFrame naming the class, the member and its parameter count, then
// unwraps its handles to raw pointers and forwards to GUILayoutMembers, keeping no state of its
// own. The size functions return option handles, which callers gather into the managed array that
// controls and groups take. Groups and areas are opened and closed by separate calls that nothing
// here ties together, so the caller has to balance them. The closing table ties each managed name
// to its function, overload by overload.
class GUILayoutOption : public GUIHandle<GUILayoutOption, Orvex::GUILayoutOptionMembers> {
public:
    static constexpr const char* kClassName = "GUILayoutOption";
    using GUIHandle::GUIHandle;
};

// Options are an array of GUILayoutOption (GUILayoutMembers::Options), or null for none.
class GUILayout {
public:
    static constexpr const char* kClassName = "GUILayout";
    using L = Orvex::GUILayoutMembers;
    using Options = Orvex::ManagedArray*;

    static void Label(String text, Options options) {
        // The frame is a local, so it lasts until the function returns and the forwarded call runs
        // inside it; the 2 counts the parameters, text and options.
        EngineFrame<"GUILayout", "Label", 2> frame;
        L::Label(static_cast<Orvex::ManagedString*>(text), options);
    }
    static bool Button(String text, Options options) {
        EngineFrame<"GUILayout", "Button", 2> frame;
        return L::Button(static_cast<Orvex::ManagedString*>(text), options);
    }
    static void Space(float pixels) {
        EngineFrame<"GUILayout", "Space", 1> frame;
        L::Space(pixels);
    }
    static void FlexibleSpace() {
        EngineFrame<"GUILayout", "FlexibleSpace", 0> frame;
        L::FlexibleSpace();
    }
    static void BeginHorizontal(Options options) {
        EngineFrame<"GUILayout", "BeginHorizontal", 1> frame;
        L::BeginHorizontal(options);
    }
    // A null style handle arrives in the engine as a null pointer, since GetLayout hands over the
    // bare pointer untested. The three overloads share one frame name and differ in its count: 1,
    // 2 and 3.
    static void BeginHorizontal(GUIStyle style, Options options) {
        EngineFrame<"GUILayout", "BeginHorizontal", 2> frame;
        L::BeginHorizontal(style.GetLayout(), options);
    }
    static void BeginHorizontal(GUIContent content, GUIStyle style, Options options) {
        EngineFrame<"GUILayout", "BeginHorizontal", 3> frame;
        L::BeginHorizontal(content.GetLayout(), style.GetLayout(), options);
    }
    static void EndHorizontal() {
        EngineFrame<"GUILayout", "EndHorizontal", 0> frame;
        L::EndHorizontal();
    }
    static void BeginVertical(Options options) {
        EngineFrame<"GUILayout", "BeginVertical", 1> frame;
        L::BeginVertical(options);
    }
    static void BeginVertical(GUIContent content, GUIStyle style, Options options) {
        EngineFrame<"GUILayout", "BeginVertical", 3> frame;
        L::BeginVertical(content.GetLayout(), style.GetLayout(), options);
    }
    static void EndVertical() {
        EngineFrame<"GUILayout", "EndVertical", 0> frame;
        L::EndVertical();
    }
    static void BeginArea(Rect screenRect, String text, GUIStyle style) {
        EngineFrame<"GUILayout", "BeginArea", 3> frame;
        L::BeginArea(screenRect, static_cast<Orvex::ManagedString*>(text), style.GetLayout());
    }
    // Both area overloads have the count 3, so their frames read alike; only the parameter types
    // tell them apart, which is what the table selects by.
    static void BeginArea(Rect screenRect, GUIContent content, GUIStyle style) {
        EngineFrame<"GUILayout", "BeginArea", 3> frame;
        L::BeginArea(screenRect, content.GetLayout(), style.GetLayout());
    }
    static void EndArea() {
        EngineFrame<"GUILayout", "EndArea", 0> frame;
        L::EndArea();
    }
    // Width(120) runs Option with the name Width and the value 120.0f, so its frame reads
    // GUILayout, Width, 1.
    static GUILayoutOption Width(float width) { return Option<"Width">(&L::Width, width); }
    static GUILayoutOption Height(float height) { return Option<"Height">(&L::Height, height); }
    static GUILayoutOption ExpandWidth(bool expand) { return Option<"ExpandWidth">(&L::ExpandWidth, expand); }
    static GUILayoutOption ExpandHeight(bool expand) {
        return Option<"ExpandHeight">(&L::ExpandHeight, expand);
    }

private:
    // Value is deduced from the function pointer and from the argument, and both must give the
    // same type: float for Width and Height, bool for the expand pair. The function is passed
    // uncalled so that the option is made only once the frame is open.
    template <FixedName Name, typename Value>
    static GUILayoutOption Option(Orvex::GUILayoutOptionLayout* (*make)(Value), Value value) {
        EngineFrame<"GUILayout", Name, 1> frame;
        return GUILayoutOption(static_cast<Orvex::GUILayoutOptionMembers*>(make(value)));
    }
};

} // namespace OrvexEngine

// Pick names the signature wanted where a function is overloaded, as a bare address would be
// ambiguous there. A new overload needs its own entry, and giving one to a function that had none
// means adding Pick to the existing entry too.
ORVEX_API_MEMBERS(
    GUILayout, Method<"Label">(&GUILayout::Label), Method<"Button">(&GUILayout::Button),
    Method<"Space">(&GUILayout::Space), Method<"FlexibleSpace">(&GUILayout::FlexibleSpace),
    Method<"BeginHorizontal">(Pick<void(GUILayout::Options)>(&GUILayout::BeginHorizontal)),
    Method<"BeginHorizontal">(Pick<void(GUIStyle, GUILayout::Options)>(&GUILayout::BeginHorizontal)),
    Method<"BeginHorizontal">(
        Pick<void(GUIContent, GUIStyle, GUILayout::Options)>(&GUILayout::BeginHorizontal)),
    Method<"EndHorizontal">(&GUILayout::EndHorizontal),
    Method<"BeginVertical">(Pick<void(GUILayout::Options)>(&GUILayout::BeginVertical)),
    Method<"BeginVertical">(Pick<void(GUIContent, GUIStyle, GUILayout::Options)>(&GUILayout::BeginVertical)),
    Method<"EndVertical">(&GUILayout::EndVertical),
    Method<"BeginArea">(Pick<void(Rect, String, GUIStyle)>(&GUILayout::BeginArea)),
    Method<"BeginArea">(Pick<void(Rect, GUIContent, GUIStyle)>(&GUILayout::BeginArea)),
    Method<"EndArea">(&GUILayout::EndArea), Method<"Width">(&GUILayout::Width),
    Method<"Height">(&GUILayout::Height), Method<"ExpandWidth">(&GUILayout::ExpandWidth),
    Method<"ExpandHeight">(&GUILayout::ExpandHeight))
