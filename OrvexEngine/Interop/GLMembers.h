// OrvexEngine/Interop/GLMembers.h
#pragma once
// The bodies of OrvexEngine.Graphics', OrvexEngine.GL's and OrvexEngine.Gizmos' methods: what the
// engine assembly registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/GLCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct GraphicsMembers {
    static void DrawTexture(InternalDrawTextureArgumentsLayout arguments) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Graphics::DrawTexture(OrvexEngine.InternalDrawTextureArguments&)");
        binding.Get<GraphicsCalls::DrawTexture>()(&arguments);
    }
    // A null source draws the material alone; a null destination is the screen.
    static void Blit(EngineObjectLayout* source, EngineObjectLayout* dest) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Graphics::Blit(OrvexEngine.Texture,OrvexEngine.RenderTexture)");
        binding.Get<GraphicsCalls::Blit>()(source, dest);
    }
    static void BlitMaterial(EngineObjectLayout* source, EngineObjectLayout* dest, EngineObjectLayout* mat) {
        Internal_BlitMaterial(source, dest, mat, -1, true);
    }
    static void BlitMaterialPass(EngineObjectLayout* source, EngineObjectLayout* dest, EngineObjectLayout* mat,
                                 int32_t pass) {
        Internal_BlitMaterial(source, dest, mat, pass, true);
    }
    // Pass -1 draws every pass of the material.
    static void Internal_BlitMaterial(EngineObjectLayout* source, EngineObjectLayout* dest, EngineObjectLayout* mat,
                                      int32_t pass, bool setRT) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Graphics::Internal_BlitMaterial(OrvexEngine.Texture,OrvexEngine.RenderTexture,"
            "OrvexEngine.Material,System.Int32,System.Boolean)");
        binding.Get<GraphicsCalls::Internal_BlitMaterial>()(source, dest, mat, pass, setRT);
    }
};

struct GLMembers {
    static void Vertex3(float x, float y, float z) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GL::Vertex3(System.Single,System.Single,System.Single)");
        binding.Get<GLCalls::Vertex3>()(x, y, z);
    }
    static void TexCoord2(float x, float y) {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::TexCoord2(System.Single,System.Single)");
        binding.Get<GLCalls::TexCoord2>()(x, y);
    }
    // Lines 1, triangles 4, a triangle strip 5, quads 7; any other mode raises.
    static void Begin(int32_t mode) {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::Begin(System.Int32)");
        binding.Get<GLCalls::Begin>()(mode);
    }
    static void End() {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::End()");
        binding.Get<GLCalls::End>()();
    }
    static void LoadOrtho() {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::LoadOrtho()");
        binding.Get<GLCalls::LoadOrtho>()();
    }
    static void PushMatrix() {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::PushMatrix()");
        binding.Get<GLCalls::PushMatrix>()();
    }
    static void PopMatrix() {
        static ManagedInternalCallBinding binding("OrvexEngine.GL::PopMatrix()");
        binding.Get<GLCalls::PopMatrix>()();
    }
};

struct GizmosMembers {
    static void DrawLine(Vector3Layout from, Vector3Layout to) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine(OrvexEngine.Vector3&,OrvexEngine.Vector3&)");
        binding.Get<GizmosCalls::INTERNAL_CALL_DrawLine>()(&from, &to);
    }
    static void DrawIcon(Vector3Layout center, ManagedString* name) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Gizmos::INTERNAL_CALL_DrawIcon(OrvexEngine.Vector3&,System.String,System.Boolean)");
        binding.Get<GizmosCalls::INTERNAL_CALL_DrawIcon>()(&center, name, true);
    }
    static void SetColor(ColorLayout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Gizmos::INTERNAL_set_color(OrvexEngine.Color&)");
        binding.Get<GizmosCalls::INTERNAL_set_color>()(&value);
    }
};

} // namespace Orvex
