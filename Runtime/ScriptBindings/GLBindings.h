// Runtime/ScriptBindings/GLBindings.h
#pragma once
// The native bodies of the scripts' Graphics texture drawing, over the GUI texture drawing, of their GL
// class, over the graphics device's immediate drawing and the device matrix stacks, and of Gizmos,
// which draw nothing here.
#include "OrvexEngine/Interop/GLCalls.h"

namespace Orvex {

// A null or destroyed texture logs "DrawGUITexture: texture is null"; a null or destroyed material
// draws with the GUI texture material.
void Graphics_DrawTexture(const InternalDrawTextureArgumentsLayout* arguments);

// Null (or destroyed) source and destination pass as none: the screen for the destination.
void Graphics_Blit(EngineObjectLayout* source, EngineObjectLayout* dest);
// A null or destroyed material logs "Graphics.Blit: material is null" and draws nothing.
void Graphics_Internal_BlitMaterial(EngineObjectLayout* source, EngineObjectLayout* dest, EngineObjectLayout* mat,
                                    int32_t pass, bool setRT);
void GL_Vertex3(float x, float y, float z);
void GL_TexCoord2(float x, float y);
// Raises "Invalid mode for GL.Begin" for a mode other than 1, 4, 5 or 7, starting nothing.
void GL_Begin(int32_t mode);
void GL_End();
void GL_LoadOrtho();
void GL_PushMatrix();
void GL_PopMatrix();

void RegisterGraphicsInternalCalls();
void RegisterGLInternalCalls();
void RegisterGizmosInternalCalls();
// Makes the three the registrations of the classes Graphics, GL and Gizmos; before the runtime starts.
void InstallGLInternalCalls();

} // namespace Orvex
