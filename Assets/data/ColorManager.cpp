// Assets/data/ColorManager.cpp
#include "Assets/data/ColorManager.h"
