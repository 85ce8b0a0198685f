// Assets/hub/MirvenFBHelper.cpp
#include "Assets/hub/MirvenFBHelper.h"

namespace Game {

MirvenFBHelper& MirvenFBHelper::Instance() {
    static MirvenFBHelper helper;
    return helper;
}

} // namespace Game
