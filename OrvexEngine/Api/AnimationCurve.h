// OrvexEngine/Api/AnimationCurve.h
#pragma once
// OrvexEngine.Keyframe and OrvexEngine.AnimationCurve for compiled game code: script-made float
// curves, such as the easing of a tween, evaluated at a time.
#include "OrvexEngine/AnimationCurveClass.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// Gives game code float curves built from keyframes. A Keyframe is a plain value that adds a
// constructor to the engine's layout, while an AnimationCurve is a thin handle to a managed
// object. New or Linear yields the handle, and Evaluate then asks the object behind it for the
// value at a time.
struct Keyframe : Orvex::KeyframeLayout {
    using Layout = Orvex::KeyframeLayout;
    static constexpr const char* kClassName = "Keyframe";

    // The braces fill the base in its declared order, so these four arguments must stay in the
    // order of the layout's fields.
    Keyframe(float time, float value, float inTangent, float outTangent)
        : Orvex::KeyframeLayout{time, value, inTangent, outTangent} {}
};

class AnimationCurve {
public:
    using Layout = Orvex::AnimationCurveLayout;
    static constexpr const char* kClassName = "AnimationCurve";

    explicit AnimationCurve(Layout* layout = nullptr) : m_Layout(layout) {}

    // "new AnimationCurve(keys)" over a Keyframe[]: keys out of time order are sorted.
    static AnimationCurve New(Orvex::ManagedArray* keys) {
        // The object is allocated first and gets its keys only from Construct below; until then
        // the handle points at an unconstructed curve.
        AnimationCurve curve(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<AnimationCurve>())));
        EngineFrame<"AnimationCurve", ".ctor", 1> frame;
        curve.m_Layout->Construct(keys);
        return curve;
    }
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        EngineFrame<"AnimationCurve", "Linear", 4> frame;
        // Nothing is allocated here: the layout's own Linear answers the finished curve and this
        // only wraps it.
        return AnimationCurve(Layout::Linear(timeStart, valueStart, timeEnd, valueEnd));
    }
    float Evaluate(float time) const {
        EngineFrame<"AnimationCurve", "Evaluate", 1> frame;
        return m_Layout->Evaluate(time);
    }

    // Lets a curve be passed where a managed object is expected; a null handle converts to a null
    // pointer.
    operator Orvex::ManagedObject*() const { return m_Layout; }

private:
    Layout* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Keyframe, DeclaredInstance<".ctor", void(float, float, float, float) const, Keyframe>())
ORVEX_API_MEMBERS(AnimationCurve,
                  DeclaredInstance<".ctor", void(Orvex::ManagedArray*) const, AnimationCurve>(),
                  DeclaredInstance<".ctor", void() const, AnimationCurve>(),
                  Method<"Linear">(&AnimationCurve::Linear), Method<"Evaluate">(&AnimationCurve::Evaluate))
