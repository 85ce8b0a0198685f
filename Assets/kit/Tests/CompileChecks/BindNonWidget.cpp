// expect: a bound widget is a GameObject, a Transform or a pointer to a widget's layout
#include "Assets/kit/ScreenDescription.h"

#include <cstdint>

struct Page : Orvex::ScriptBehaviourLayout {
    int32_t coins;
};

constexpr Game::ScreenWidget kCoins = Game::Bind<&Page::coins>("Coin/Label_value");
