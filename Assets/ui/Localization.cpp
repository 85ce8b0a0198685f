// Assets/ui/Localization.cpp
#include "Assets/ui/Localization.h"

#include <utility>

namespace Game {
namespace {

std::map<std::u16string, std::u16string, std::less<>>& Table() {
    static std::map<std::u16string, std::u16string, std::less<>> table;
    return table;
}

} // namespace

void Localization::Install(std::map<std::u16string, std::u16string, std::less<>> table) {
    Table() = std::move(table);
}

std::u16string Localization::Localize(std::u16string_view key) {
    const auto found = Table().find(key);
    return found != Table().end() ? found->second : std::u16string(key);
}

} // namespace Game
