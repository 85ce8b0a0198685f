// OrvexEngine/Api/Gradient.h
#pragma once
// OrvexEngine.Gradient and its keys for compiled game code: a colour gradient the engine owns from
// construction until the handle's finaliser, and the colour and alpha keys laid out as the engine's
// values.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/GradientMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

struct GradientColorKey : Orvex::GradientColorKeyLayout {
    static constexpr const char* kClassName = "GradientColorKey";

    GradientColorKey(Color color, float time) { Construct(color, time); }
};

struct GradientAlphaKey : Orvex::GradientAlphaKeyLayout {
    static constexpr const char* kClassName = "GradientAlphaKey";

    GradientAlphaKey(float alpha, float time) { Construct(alpha, time); }
};

class Gradient {
public:
    using Layout = Orvex::NativePointerLayout;
    static constexpr const char* kClassName = "Gradient";

    explicit Gradient(Layout* layout = nullptr) : m_Layout(layout) {}

    // "new Gradient()": the engine's gradient is made at once.
    static Gradient New() {
        Gradient gradient(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Gradient>())));
        EngineFrame<"Gradient", ".ctor", 0> frame;
        static_cast<Orvex::GradientMembers*>(gradient.m_Layout)->Construct();
        return gradient;
    }

    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }

private:
    Layout* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(GradientColorKey, DeclaredInstance<".ctor", void(Color, float) const, GradientColorKey>())
ORVEX_API_MEMBERS(GradientAlphaKey, DeclaredInstance<".ctor", void(float, float) const, GradientAlphaKey>())
ORVEX_API_MEMBERS(Gradient, DeclaredInstance<".ctor", void() const, Gradient>())
