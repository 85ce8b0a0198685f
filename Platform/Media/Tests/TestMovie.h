// Platform/Media/Tests/TestMovie.h
#pragma once
#include <string>

namespace Orvex {

// Writes a moving test picture as a movie file of the given size, rate and frame count, made at
// test time so that no movie is checked in; false when it cannot be made.
bool WriteTestMovie(const std::string& path, int width, int height, int framesPerSecond, int frameCount);

// A file URI for the path.
std::string FileUri(const std::string& path);

} // namespace Orvex
