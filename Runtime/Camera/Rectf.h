// Runtime/Camera/Rectf.h
#pragma once
// The rectangle lives with the core's math, where textures and sprites below the cameras use it too.
#include "Runtime/Core/Math/Rectf.h"
