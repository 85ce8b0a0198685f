// Assets/ui/UITexture.cpp
#include "Assets/ui/UITexture.h"

namespace Game {

void UITexture::MakePixelPerfect() {
    if (!mainTexture)
        return;
    width = mainTexture.width();
    height = mainTexture.height();
}

int32_t UITexture::Fill() {
    UIQuadBuffer& quads = Geometry();
    quads.Clear();
    if (!mainTexture)
        return 0;
    quads.AddQuad(GetRect(), {0, 0, 1, 1}, GetColor32());
    return mainTexture.GetInstanceID();
}

} // namespace Game
