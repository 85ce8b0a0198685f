// Assets/garage/GarageCardNumbers.cpp
#include "Assets/garage/GarageCardNumbers.h"

#include "Assets/garage_data/GarageDataManager.h"

namespace Game {

// Picks sprite names from a number's digits and tells car cards by ruling out experience cards and
// jokers; 3052 has the normal form 3051, grade 3, hence "popup_c2".
std::string GarageCardNumbers::GradeSprite(int32_t cardNo) {
    return "popup_c" + std::to_string(Grade(NormalNo(cardNo)) - 1);
}

const char* GarageCardNumbers::CardTypeSprite(int32_t cardNo) {
    return cardNo % 10 == 2 ? "card_special" : "card_normal";
}

bool GarageCardNumbers::IsCarCard(int16_t cardNo) {
    return !GarageDataManager::IsExpCard(cardNo) && !GarageDataManager::IsJokerCard(cardNo);
}

} // namespace Game
