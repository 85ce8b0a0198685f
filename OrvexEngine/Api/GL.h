// OrvexEngine/Api/GL.h
#pragma once
// OrvexEngine.GL for compiled game code: immediate-mode vertices drawn with the pass set up last, the
// orthographic load and the device matrices' push and pop.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/GLMembers.h"

namespace OrvexEngine {

// Static forwarders that hold no state: what one call sets up for the next is kept behind
// GLMembers, so order matters. Begin opens a run of vertices, TexCoord2 comes before the Vertex3
// it belongs to, and End closes the run; each PushMatrix needs a matching PopMatrix.
class GL {
public:
    static constexpr const char* kClassName = "GL";
    // The numbers match OpenGL's primitive modes and go through Begin unchanged. Six vertices make
    // three LINES, two TRIANGLES or, as a TRIANGLE_STRIP, four triangles; QUADS takes vertices in
    // fours.
    static constexpr int32_t LINES = 1;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    static void Vertex3(float x, float y, float z) {
        EngineFrame<"GL", "Vertex3", 3> frame;
        Orvex::GLMembers::Vertex3(x, y, z);
    }
    static void TexCoord2(float x, float y) {
        EngineFrame<"GL", "TexCoord2", 2> frame;
        Orvex::GLMembers::TexCoord2(x, y);
    }
    static void Begin(int32_t mode) {
        EngineFrame<"GL", "Begin", 1> frame;
        Orvex::GLMembers::Begin(mode);
    }
    static void End() {
        EngineFrame<"GL", "End", 0> frame;
        Orvex::GLMembers::End();
    }
    static void LoadOrtho() {
        EngineFrame<"GL", "LoadOrtho", 0> frame;
        Orvex::GLMembers::LoadOrtho();
    }
    static void PushMatrix() {
        EngineFrame<"GL", "PushMatrix", 0> frame;
        Orvex::GLMembers::PushMatrix();
    }
    static void PopMatrix() {
        EngineFrame<"GL", "PopMatrix", 0> frame;
        Orvex::GLMembers::PopMatrix();
    }
};

} // namespace OrvexEngine

// None of these names is overloaded, so their addresses are given without Pick.
ORVEX_API_MEMBERS(GL, Method<"Vertex3">(&GL::Vertex3), Method<"TexCoord2">(&GL::TexCoord2),
                  Method<"Begin">(&GL::Begin), Method<"End">(&GL::End), Method<"LoadOrtho">(&GL::LoadOrtho),
                  Method<"PushMatrix">(&GL::PushMatrix), Method<"PopMatrix">(&GL::PopMatrix))
