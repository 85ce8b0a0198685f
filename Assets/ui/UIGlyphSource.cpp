// Assets/ui/UIGlyphSource.cpp
#include "Assets/ui/UIGlyphSource.h"

namespace Game {
namespace {

// Holds the installed source as a pointer that Install replaces without freeing the old one, and
// the rebuild total that TextureRebuilt raises with each source's own.
UIGlyphSource* g_Installed = nullptr;
uint32_t g_AllRebuilds = 0;

} // namespace

UIGlyphSource* UIGlyphSource::GetInstalled() {
    return g_Installed;
}

void UIGlyphSource::Install(UIGlyphSource* source) {
    g_Installed = source;
}

void UIGlyphSource::TextureRebuilt() {
    ++m_RebuildCount;
    ++g_AllRebuilds;
}

uint32_t UIGlyphSource::GetAllRebuildCount() {
    return g_AllRebuilds;
}

} // namespace Game
