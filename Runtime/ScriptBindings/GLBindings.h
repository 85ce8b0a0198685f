// Runtime/ScriptBindings/GLBindings.h
#pragma once
// The native bodies of the scripts' GL class, over the graphics device's immediate drawing and the
// device matrix stacks, and of Gizmos, which draw nothing here.
#include "OrvexEngine/Interop/GLCalls.h"

namespace Orvex {

void GL_Vertex3(float x, float y, float z);
void GL_TexCoord2(float x, float y);
// Raises "Invalid mode for GL.Begin" for a mode other than 1, 4, 5 or 7, starting nothing.
void GL_Begin(int32_t mode);
void GL_End();
void GL_LoadOrtho();
void GL_PushMatrix();
void GL_PopMatrix();

void RegisterGLInternalCalls();
void RegisterGizmosInternalCalls();
// Makes the two the registrations of the classes GL and Gizmos; before the runtime starts.
void InstallGLInternalCalls();

} // namespace Orvex
