// Assets/data/FirstTimeData.cpp
#include "Assets/data/FirstTimeData.h"

namespace Game {

std::string_view ActivityName(Activity activity) {
    switch (activity) {
#define GAME_FIRST_TIME_ACTIVITY_NAME(name, ...)                                                             \
    case Activity::name:                                                                                     \
        return #name;
        GAME_FIRST_TIME_ACTIVITIES(GAME_FIRST_TIME_ACTIVITY_NAME)
#undef GAME_FIRST_TIME_ACTIVITY_NAME
    }
    return {};
}

} // namespace Game
