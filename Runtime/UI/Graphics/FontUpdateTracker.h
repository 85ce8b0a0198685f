// Runtime/UI/Graphics/FontUpdateTracker.h
#pragma once
// The texts using each font, told when the engine has rebuilt that font's glyph texture so that
// their vertices, whose texture coordinates point into the old one, are made again. One callback a
// font, added on its first text and kept for the program's life.
#include <cstdint>

namespace OrvexEngine::UI {

struct Text;

class FontUpdateTracker {
public:
    // Under the text's current font; a text without a font, or already tracked, changes nothing.
    static void TrackText(Text* t);
    static void UntrackText(Text* t);
    // Forgets every font's texts, so tests start without any; the fonts keep their callbacks,
    // which then find nothing.
    static void Reset();

private:
    static void RebuildForFont(int32_t fontID);
};

} // namespace OrvexEngine::UI
