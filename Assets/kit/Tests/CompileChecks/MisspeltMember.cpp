// expect: deltaTim.* is not a member of .*OrvexEngine::Time
#include "OrvexEngine/Api/Time.h"

float Step() {
    return OrvexEngine::Time::deltaTim();
}
