// Runtime/Graphics/ImageEncoding.h
#pragma once
// Images written out as PNG over libpng: RGB24 and RGB565 images as 8-bit RGB, every other format
// the CPU can address as 8-bit RGBA, the last row in memory first so that the file's first row is
// the top of the picture.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Graphics/ImageView.h"

#include <string>

namespace Orvex {

// Appends the encoded bytes to the output; true when the output then holds any.
bool EncodeImageToPNG(const Images::ImageView& image, DynamicArray<char>& output);
// Encodes into memory and writes the bytes to the path; false when either step fails.
bool EncodeImageToPNGFile(const Images::ImageView& image, const std::string& path);

} // namespace Orvex
