// OrvexEngine/Api/Mathf.h
#pragma once
// OrvexEngine.Mathf for compiled game code: the engine's own single-precision functions, so compiled
// code rounds, clamps and interpolates exactly as scripts do.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/MathfClass.h"

namespace OrvexEngine {

class Mathf {
public:
    static constexpr const char* kClassName = "Mathf";

    static float Sin(float f) { return Orvex::Mathf::Sin(f); }
    static float Cos(float f) { return Orvex::Mathf::Cos(f); }
    static float Acos(float f) { return Orvex::Mathf::Acos(f); }
    static float Pow(float f, float p) { return Orvex::Mathf::Pow(f, p); }
    static float Log(float f) { return Orvex::Mathf::Log(f); }
    static float Log(float f, float p) { return Orvex::Mathf::Log(f, p); }
    static float Sqrt(float f) { return Orvex::Mathf::Sqrt(f); }
    static float Abs(float f) { return Orvex::Mathf::Abs(f); }
    static int32_t Abs(int32_t value) { return Orvex::Mathf::Abs(value); }
    // NaN in either argument gives a.
    static float Min(float a, float b) { return Orvex::Mathf::Min(a, b); }
    static float Max(float a, float b) { return Orvex::Mathf::Max(a, b); }
    static int32_t Min(int32_t a, int32_t b) { return Orvex::Mathf::Min(a, b); }
    static int32_t Max(int32_t a, int32_t b) { return Orvex::Mathf::Max(a, b); }
    // 0 for an empty float array; a null one raises NullReferenceException, as the script call does.
    static float Min(Orvex::ManagedArray* values) {
        EngineFrame<"Mathf", "Min", 1> frame;
        return Orvex::Mathf::Min(values);
    }
    static float Max(Orvex::ManagedArray* values) {
        EngineFrame<"Mathf", "Max", 1> frame;
        return Orvex::Mathf::Max(values);
    }
    static float Floor(float f) { return Orvex::Mathf::Floor(f); }
    // Halves away from zero.
    static float Round(float f) { return Orvex::Mathf::Round(f); }
    // Beyond the integer range the nearest limit, NaN 0.
    static int32_t FloorToInt(float f) { return Orvex::Mathf::FloorToInt(f); }
    static int32_t CeilToInt(float f) { return Orvex::Mathf::CeilToInt(f); }
    static int32_t RoundToInt(float f) { return Orvex::Mathf::RoundToInt(f); }
    // 1 for 0, -0 and NaN.
    static float Sign(float f) { return Orvex::Mathf::Sign(f); }
    static float Clamp(float value, float min, float max) { return Orvex::Mathf::Clamp(value, min, max); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return Orvex::Mathf::Clamp(value, min, max);
    }
    // NaN gives 0.
    static float Clamp01(float value) { return Orvex::Mathf::Clamp01(value); }
    static float Lerp(float from, float to, float t) { return Orvex::Mathf::Lerp(from, to, t); }
    static float InverseLerp(float from, float to, float value) {
        return Orvex::Mathf::InverseLerp(from, to, value);
    }
    static float SmoothStep(float from, float to, float t) { return Orvex::Mathf::SmoothStep(from, to, t); }
    // The velocity is read and written in place, as the script's reference parameter is.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        return Orvex::Mathf::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    static float Repeat(float t, float length) { return Orvex::Mathf::Repeat(t, length); }
    static bool Approximately(float a, float b) { return Orvex::Mathf::Approximately(a, b); }
    static float GammaToLinearSpace(float value) {
        EngineFrame<"Mathf", "GammaToLinearSpace", 1> frame;
        return Orvex::Mathf::GammaToLinearSpace(value);
    }
    static float LinearToGammaSpace(float value) {
        EngineFrame<"Mathf", "LinearToGammaSpace", 1> frame;
        return Orvex::Mathf::LinearToGammaSpace(value);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Mathf, Method<"Sin">(&Mathf::Sin), Method<"Cos">(&Mathf::Cos), Method<"Acos">(&Mathf::Acos),
                  Method<"Pow">(&Mathf::Pow), Method<"Log">(Pick<float(float)>(&Mathf::Log)),
                  Method<"Log">(Pick<float(float, float)>(&Mathf::Log)), Method<"Sqrt">(&Mathf::Sqrt),
                  Method<"Abs">(Pick<float(float)>(&Mathf::Abs)),
                  Method<"Abs">(Pick<int32_t(int32_t)>(&Mathf::Abs)),
                  Method<"Min">(Pick<float(float, float)>(&Mathf::Min)),
                  Method<"Min">(Pick<int32_t(int32_t, int32_t)>(&Mathf::Min)),
                  Method<"Min">(Pick<float(Orvex::ManagedArray*)>(&Mathf::Min)),
                  Method<"Max">(Pick<float(float, float)>(&Mathf::Max)),
                  Method<"Max">(Pick<int32_t(int32_t, int32_t)>(&Mathf::Max)),
                  Method<"Max">(Pick<float(Orvex::ManagedArray*)>(&Mathf::Max)),
                  Method<"Floor">(&Mathf::Floor), Method<"Round">(&Mathf::Round),
                  Method<"FloorToInt">(&Mathf::FloorToInt), Method<"CeilToInt">(&Mathf::CeilToInt),
                  Method<"RoundToInt">(&Mathf::RoundToInt), Method<"Sign">(&Mathf::Sign),
                  Method<"Clamp">(Pick<float(float, float, float)>(&Mathf::Clamp)),
                  Method<"Clamp">(Pick<int32_t(int32_t, int32_t, int32_t)>(&Mathf::Clamp)),
                  Method<"Clamp01">(&Mathf::Clamp01), Method<"Lerp">(&Mathf::Lerp),
                  Method<"InverseLerp">(&Mathf::InverseLerp), Method<"SmoothStep">(&Mathf::SmoothStep),
                  Method<"SmoothDamp">(&Mathf::SmoothDamp), Method<"Repeat">(&Mathf::Repeat),
                  Method<"Approximately">(&Mathf::Approximately),
                  Method<"GammaToLinearSpace">(&Mathf::GammaToLinearSpace),
                  Method<"LinearToGammaSpace">(&Mathf::LinearToGammaSpace))
