// Assets/net/Common/TutorialType.h
#pragma once
#include <cstdint>

namespace Game::Common {

// The tutorial steps, numbered in reverse.
class TutorialType {
public:
    static constexpr int32_t TUTORIAL_NONE = 0;
    static constexpr int32_t TUTORIAL_1 = 3;
    static constexpr int32_t TUTORIAL_2 = 2;
    static constexpr int32_t TUTORIAL_3 = 1;
};

} // namespace Game::Common
