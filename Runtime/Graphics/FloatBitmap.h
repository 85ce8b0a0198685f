// Runtime/Graphics/FloatBitmap.h
#pragma once
// The blitter's route for layouts of 32-bit float or 16-bit half channels: conversion to and from
// the integer layouts through 8-bit channels, conversion between the two, and bilinear scaling of
// the four-float layout, the only one that scales.
#include "Runtime/Graphics/PixelFormat.h"

namespace Orvex {

// Called by BlitBitmap when either side is float or half; scaling is always bilinear here, and a
// refused scale logs an error and writes nothing.
void BlitFloatBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode);
// These convert the common top-left area; a channel the source lacks reads as opaque white.
void ConvertToFloatBitmap(const Bitmap& destination, const Bitmap& source);
void ConvertFromFloatBitmap(const Bitmap& destination, const Bitmap& source);
void ConvertFloatBitmapChannels(const Bitmap& destination, const Bitmap& source);
// Both of one four-float layout; anything else logs an error and writes nothing.
void ScaleFloatBitmapBilinear(const Bitmap& destination, const Bitmap& source);

} // namespace Orvex
