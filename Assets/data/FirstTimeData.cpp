// Assets/data/FirstTimeData.cpp
#include "Assets/data/FirstTimeData.h"

#include "Assets/data/RecordJson.h"

namespace Game {

// Expands one macro list into switch cases that turn an activity into its enumerator's text, and
// declares activityHash as the record's JSON field.
std::string_view ActivityName(Activity activity) {
    switch (activity) {
#define GAME_FIRST_TIME_ACTIVITY_NAME(name, ...)                                                             \
    case Activity::name:                                                                                     \
        return #name;
        GAME_FIRST_TIME_ACTIVITIES(GAME_FIRST_TIME_ACTIVITY_NAME)
#undef GAME_FIRST_TIME_ACTIVITY_NAME
    }
    // A value outside the list gets an empty view.
    return {};
}

GAME_RECORD_JSON_FIELDS(FirstTimeData, activityHash)

} // namespace Game
