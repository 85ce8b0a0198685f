// expect: capture plain values and managed references only
#include "Assets/kit/Delegate.h"

#include <string>

struct Scale : Game::Delegate<int32_t(int32_t)> {};

Scale* Make(const std::string& text) {
    return Game::MakeDelegate<Scale>([text](int32_t value) { return value + static_cast<int32_t>(text.size()); });
}
