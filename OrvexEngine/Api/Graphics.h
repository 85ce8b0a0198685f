// OrvexEngine/Api/Graphics.h
#pragma once
// OrvexEngine.Graphics for compiled game code: a texture drawn into a screen rectangle with its
// borders kept, as the GUI draws its textures, and full-screen copies through a material.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/RenderTexture.h"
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
    // A null destination is the screen.
    static void Blit(Texture source, RenderTexture dest) {
        EngineFrame<"Graphics", "Blit", 2> frame;
        Orvex::GraphicsMembers::Blit(source.GetLayout(), dest.GetLayout());
    }
    static void Blit(Texture source, RenderTexture dest, Material mat) {
        EngineFrame<"Graphics", "Blit", 3> frame;
        Orvex::GraphicsMembers::BlitMaterial(source.GetLayout(), dest.GetLayout(), mat.GetLayout());
    }
    // Pass -1 draws every pass.
    static void Blit(Texture source, RenderTexture dest, Material mat, int32_t pass) {
        EngineFrame<"Graphics", "Blit", 4> frame;
        Orvex::GraphicsMembers::BlitMaterialPass(source.GetLayout(), dest.GetLayout(), mat.GetLayout(), pass);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Graphics, Method<"DrawTexture">(&Graphics::DrawTexture),
                  Method<"Blit">(static_cast<void (*)(Texture, RenderTexture)>(&Graphics::Blit)),
                  Method<"Blit">(static_cast<void (*)(Texture, RenderTexture, Material)>(&Graphics::Blit)),
                  Method<"Blit">(static_cast<void (*)(Texture, RenderTexture, Material, int32_t)>(&Graphics::Blit)),
                  Declared<"Internal_BlitMaterial", void(Texture, RenderTexture, Material, int32_t, bool)>())
