// Assets/garage/CardListItemTrigger.cpp
#include "Assets/garage/CardListItemTrigger.h"

namespace Game {

void CardListItemTrigger::Start() {}

void CardListItemTrigger::SelectCardItem() {}

} // namespace Game
