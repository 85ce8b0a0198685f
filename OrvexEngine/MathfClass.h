// OrvexEngine/MathfClass.h
// OrvexEngine.Mathf: the single-precision scalar functions scripts and the other value types use,
// computed on the script side except the two gamma conversions.
#pragma once

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;

struct Mathf {
    static float Sin(float f);
    static float Cos(float f);
    static float Acos(float f);
    static float Pow(float f, float p);
    static float Log(float f);
    static float Log(float f, float p);
    static float Sqrt(float f);
    static float Abs(float f);
    static int32_t Abs(int32_t value);
    // NaN in either argument gives a.
    static float Min(float a, float b);
    static float Max(float a, float b);
    static int32_t Min(int32_t a, int32_t b);
    static int32_t Max(int32_t a, int32_t b);
    // 0 for an empty array; a null array raises System.NullReferenceException.
    static float Min(ManagedArray* values);
    static float Max(ManagedArray* values);
    static float Floor(float f);
    // Halves away from zero.
    static float Round(float f);
    static int32_t FloorToInt(float f);
    static int32_t CeilToInt(float f);
    static int32_t RoundToInt(float f);
    // 1 for 0, -0 and NaN.
    static float Sign(float f);
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    // NaN gives 0.
    static float Clamp01(float value);
    static float Lerp(float from, float to, float t);
    static float InverseLerp(float from, float to, float value);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float Repeat(float t, float length);
    static bool Approximately(float a, float b);
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

// Into the engine image; answers OrvexEngine.Mathf.
ManagedClass* DefineMathfClass(ManagedImage& image);

} // namespace Orvex
