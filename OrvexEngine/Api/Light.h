// OrvexEngine/Api/Light.h
#pragma once
// OrvexEngine.Light for compiled game code: colour, intensity (0 to 8), shadows, range and spot
// angle (1 to 179 degrees), clamped by the engine as they are stored.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/LightClass.h"

namespace OrvexEngine {

// OrvexEngine.LightShadows.
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };
template <>
inline constexpr const char* kManagedName<LightShadows> = "OrvexEngine.LightShadows";

// A property's getter and setter share one name and differ by parameter: range() reads,
// range(5.0f) writes. Intensity, shadows and spot angle have only the writing half here.
class Light : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Light";
    // The cast is unchecked, so the caller must already know that the object is a Light; null
    // stays null.
    static Light FromManagedReference(Orvex::ManagedObject* object) {
        return Light(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    Orvex::ColorLayout color() const {
        EngineFrame<"Light", "get_color", 0> frame;
        return Members().GetColor();
    }
    // Setters are const because they change the light referred to, not this handle.
    void color(Orvex::ColorLayout value) const {
        EngineFrame<"Light", "set_color", 1> frame;
        Members().SetColor(value);
    }
    void intensity(float value) const {
        EngineFrame<"Light", "set_intensity", 1> frame;
        Members().SetIntensity(value);
    }
    void shadows(LightShadows value) const {
        EngineFrame<"Light", "set_shadows", 1> frame;
        Members().SetShadows(static_cast<int32_t>(value));
    }
    float range() const {
        EngineFrame<"Light", "get_range", 0> frame;
        return Members().GetRange();
    }
    void range(float value) const {
        EngineFrame<"Light", "set_range", 1> frame;
        Members().SetRange(value);
    }
    // What is stored may differ from what was passed: 200 ends as 179 degrees.
    void spotAngle(float value) const {
        EngineFrame<"Light", "set_spotAngle", 1> frame;
        Members().SetSpotAngle(value);
    }

private:
    // Called after the frame is opened, so whatever reaching the light raises falls inside that
    // frame.
    Orvex::LightLayout& Members() const { return MembersAs<Orvex::LightLayout>(); }
};

} // namespace OrvexEngine

// &Light::color and &Light::range each name two overloads. The parameter type of Getter or Setter
// decides which one is meant.
ORVEX_API_MEMBERS(Light, Getter<"get_color">(&Light::color), Setter<"set_color">(&Light::color),
                  Setter<"set_intensity">(&Light::intensity), Setter<"set_shadows">(&Light::shadows),
                  Getter<"get_range">(&Light::range), Setter<"set_range">(&Light::range),
                  Setter<"set_spotAngle">(&Light::spotAngle))
