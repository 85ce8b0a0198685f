// OrvexEngine/Api/Graphics.h
#pragma once
// OrvexEngine.Graphics for compiled game code: a texture drawn into a screen rectangle with its
// borders kept, as the GUI draws its textures.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/GLMembers.h"

namespace OrvexEngine {

// The record Graphics.DrawTexture takes, laid out as the engine's.
using InternalDrawTextureArguments = Orvex::InternalDrawTextureArgumentsLayout;
template <>
inline constexpr const char* kManagedName<InternalDrawTextureArguments> = "OrvexEngine.InternalDrawTextureArguments";

class Graphics {
public:
    static constexpr const char* kClassName = "Graphics";

    static void DrawTexture(InternalDrawTextureArguments arguments) {
        EngineFrame<"Graphics", "DrawTexture", 1> frame;
        Orvex::GraphicsMembers::DrawTexture(arguments);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Graphics, Method<"DrawTexture">(&Graphics::DrawTexture))
