// Assets/ui/UIGlyphSource.cpp
#include "Assets/ui/UIGlyphSource.h"

namespace Game {
namespace {

UIGlyphSource* g_Installed = nullptr;

} // namespace

UIGlyphSource* UIGlyphSource::GetInstalled() {
    return g_Installed;
}

void UIGlyphSource::Install(UIGlyphSource* source) {
    g_Installed = source;
}

} // namespace Game
