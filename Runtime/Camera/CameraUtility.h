// Runtime/Camera/CameraUtility.h
#pragma once
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/FrustumPlanes.h"

#include <cstdint>

namespace Orvex {

class GfxDevice;
class Texture;

// Screen rectangles, projection set-ups and point projection shared by the camera code, the blits
// and the GUI.

// A rectangle of whole pixels.
struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const RectInt&) const = default;
};

// a becomes its overlap with b; sizes never go below 0.
void IntersectRect(Rectf& a, const Rectf& b);
// Into the device's target orientation: only for a device whose viewport origin is top left, or
// whose projection is inverted, drawing to the screen.
void FlipRectToRenderTargetSpace(const GfxDevice& device, RectInt& rect);
// The position rounded as RoundRectToPixels does, the size rounded on its own.
void SetViewportFromRect(GfxDevice& device, const Rectf& rect);

// A unit square over the whole viewport, for blits (no device here needs half-texel offsets).
void LoadFullViewportOrtho(GfxDevice& device, float nearPlane, float farPlane);
void MakeRectOrthoMatrix(const Rectf& rect, Matrix4x4f& out);
// Pixel coordinates of the rectangle; the view becomes the identity when asked.
void LoadPixelMatrix(GfxDevice& device, const Rectf& rect, bool setIdentityView);

// World point to screen pixels of the rectangle, with its distance in front of the camera as z;
// false (and zero) for a point in the camera's plane.
bool ProjectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const Rectf& rect, Vector3f& out);
// Screen point with a distance in front of the camera to world; false (and zero) where the
// inverse projection degenerates.
bool UnprojectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const Rectf& rect, Vector3f& out);

// The planes of the device's projection and view as the built-in camera clip-plane vectors.
void SetCameraWorldClipPlanes(GfxDevice& device);

// A scale and a translation matrix of the three values.
Matrix4x4f ScaleMatrix(float x, float y, float z);
Matrix4x4f TranslationMatrix(float x, float y, float z);

// The index of a built-in vector, matrix or texture by name, -1 for none; looked up once per caller.
int32_t GetBuiltinVectorIndex(const char* name);
int32_t GetBuiltinMatrixIndex(const char* name);
int32_t GetBuiltinTextureIndex(const char* name);
// Writes the built-in vector of that name on the current device.
void SetBuiltinVector(const char* name, float x, float y, float z, float w);
void SetBuiltinMatrix(const char* name, const Matrix4x4f& matrix);
// Sets the global shader texture of that name; nothing in a headless engine without globals.
void SetGlobalTexture(const char* name, Texture* texture);

} // namespace Orvex
