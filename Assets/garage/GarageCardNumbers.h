// Assets/garage/GarageCardNumbers.h
#pragma once
// How the garage reads a car or card number: a car's cards lie in the ten-block of its number, the
// block's first number (ending in 1) is the normal form and names the icon, the next (ending in 2)
// the special form; the thousands digit is the grade.
#include <cstdint>
#include <string>

namespace Game {

class GarageCardNumbers {
public:
    static int16_t NormalNo(int32_t cardNo) { return static_cast<int16_t>(cardNo / 10 * 10 + 1); }
    static int16_t SpecialNo(int32_t cardNo) { return static_cast<int16_t>(cardNo / 10 * 10 + 2); }
    static int32_t Grade(int32_t cardNo) { return cardNo / 1000; }
    // "popup_c{0}" with one less than the grade of the card's normal form.
    static std::string GradeSprite(int32_t cardNo);
    // The special frame for a number ending in 2.
    static const char* CardTypeSprite(int32_t cardNo);
    // Neither an experience card nor a joker.
    static bool IsCarCard(int16_t cardNo);
};

} // namespace Game
