// Runtime/GfxDevice/GLES/GLESEntryPoints.h
#pragma once
// The table every GL call of the OpenGL ES back end goes through: the ES 3.0 core (which holds the
// 2.0 core) resolved by name through EGL, and the optional entries of extensions, filled by the
// device's loader from the names a driver may export them under. Going through one table lets a
// test wrap any entry to count or observe the calls.
#include <GLES3/gl3.h>
// The extension header stands on the core types.
#include <GLES2/gl2ext.h>

namespace Orvex {

// X(pointer type, member, GL function) for every function of the ES 3.0 core header.
#define ORVEX_GLES_CORE_ENTRY_POINTS(X)                                                                      \
    X(PFNGLACTIVETEXTUREPROC, activeTexture, glActiveTexture)                                                \
    X(PFNGLATTACHSHADERPROC, attachShader, glAttachShader)                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, bindAttribLocation, glBindAttribLocation)                                 \
    X(PFNGLBINDBUFFERPROC, bindBuffer, glBindBuffer)                                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, bindFramebuffer, glBindFramebuffer)                                          \
    X(PFNGLBINDRENDERBUFFERPROC, bindRenderbuffer, glBindRenderbuffer)                                       \
    X(PFNGLBINDTEXTUREPROC, bindTexture, glBindTexture)                                                      \
    X(PFNGLBLENDCOLORPROC, blendColor, glBlendColor)                                                         \
    X(PFNGLBLENDEQUATIONPROC, blendEquation, glBlendEquation)                                                \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, blendEquationSeparate, glBlendEquationSeparate)                        \
    X(PFNGLBLENDFUNCPROC, blendFunc, glBlendFunc)                                                            \
    X(PFNGLBLENDFUNCSEPARATEPROC, blendFuncSeparate, glBlendFuncSeparate)                                    \
    X(PFNGLBUFFERDATAPROC, bufferData, glBufferData)                                                         \
    X(PFNGLBUFFERSUBDATAPROC, bufferSubData, glBufferSubData)                                                \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, checkFramebufferStatus, glCheckFramebufferStatus)                     \
    X(PFNGLCLEARPROC, clear, glClear)                                                                        \
    X(PFNGLCLEARCOLORPROC, clearColor, glClearColor)                                                         \
    X(PFNGLCLEARDEPTHFPROC, clearDepthf, glClearDepthf)                                                      \
    X(PFNGLCLEARSTENCILPROC, clearStencil, glClearStencil)                                                   \
    X(PFNGLCOLORMASKPROC, colorMask, glColorMask)                                                            \
    X(PFNGLCOMPILESHADERPROC, compileShader, glCompileShader)                                                \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, compressedTexImage2D, glCompressedTexImage2D)                           \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, compressedTexSubImage2D, glCompressedTexSubImage2D)                  \
    X(PFNGLCOPYTEXIMAGE2DPROC, copyTexImage2D, glCopyTexImage2D)                                             \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, copyTexSubImage2D, glCopyTexSubImage2D)                                    \
    X(PFNGLCREATEPROGRAMPROC, createProgram, glCreateProgram)                                                \
    X(PFNGLCREATESHADERPROC, createShader, glCreateShader)                                                   \
    X(PFNGLCULLFACEPROC, cullFace, glCullFace)                                                               \
    X(PFNGLDELETEBUFFERSPROC, deleteBuffers, glDeleteBuffers)                                                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, deleteFramebuffers, glDeleteFramebuffers)                                 \
    X(PFNGLDELETEPROGRAMPROC, deleteProgram, glDeleteProgram)                                                \
    X(PFNGLDELETERENDERBUFFERSPROC, deleteRenderbuffers, glDeleteRenderbuffers)                              \
    X(PFNGLDELETESHADERPROC, deleteShader, glDeleteShader)                                                   \
    X(PFNGLDELETETEXTURESPROC, deleteTextures, glDeleteTextures)                                             \
    X(PFNGLDEPTHFUNCPROC, depthFunc, glDepthFunc)                                                            \
    X(PFNGLDEPTHMASKPROC, depthMask, glDepthMask)                                                            \
    X(PFNGLDEPTHRANGEFPROC, depthRangef, glDepthRangef)                                                      \
    X(PFNGLDETACHSHADERPROC, detachShader, glDetachShader)                                                   \
    X(PFNGLDISABLEPROC, disable, glDisable)                                                                  \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, disableVertexAttribArray, glDisableVertexAttribArray)               \
    X(PFNGLDRAWARRAYSPROC, drawArrays, glDrawArrays)                                                         \
    X(PFNGLDRAWELEMENTSPROC, drawElements, glDrawElements)                                                   \
    X(PFNGLENABLEPROC, enable, glEnable)                                                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, enableVertexAttribArray, glEnableVertexAttribArray)                  \
    X(PFNGLFINISHPROC, finish, glFinish)                                                                     \
    X(PFNGLFLUSHPROC, flush, glFlush)                                                                        \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, framebufferRenderbuffer, glFramebufferRenderbuffer)                  \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, framebufferTexture2D, glFramebufferTexture2D)                           \
    X(PFNGLFRONTFACEPROC, frontFace, glFrontFace)                                                            \
    X(PFNGLGENBUFFERSPROC, genBuffers, glGenBuffers)                                                         \
    X(PFNGLGENERATEMIPMAPPROC, generateMipmap, glGenerateMipmap)                                             \
    X(PFNGLGENFRAMEBUFFERSPROC, genFramebuffers, glGenFramebuffers)                                          \
    X(PFNGLGENRENDERBUFFERSPROC, genRenderbuffers, glGenRenderbuffers)                                       \
    X(PFNGLGENTEXTURESPROC, genTextures, glGenTextures)                                                      \
    X(PFNGLGETACTIVEATTRIBPROC, getActiveAttrib, glGetActiveAttrib)                                          \
    X(PFNGLGETACTIVEUNIFORMPROC, getActiveUniform, glGetActiveUniform)                                       \
    X(PFNGLGETATTACHEDSHADERSPROC, getAttachedShaders, glGetAttachedShaders)                                 \
    X(PFNGLGETATTRIBLOCATIONPROC, getAttribLocation, glGetAttribLocation)                                    \
    X(PFNGLGETBOOLEANVPROC, getBooleanv, glGetBooleanv)                                                      \
    X(PFNGLGETBUFFERPARAMETERIVPROC, getBufferParameteriv, glGetBufferParameteriv)                           \
    X(PFNGLGETERRORPROC, getError, glGetError)                                                               \
    X(PFNGLGETFLOATVPROC, getFloatv, glGetFloatv)                                                            \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, getFramebufferAttachmentParameteriv,                     \
      glGetFramebufferAttachmentParameteriv)                                                                 \
    X(PFNGLGETINTEGERVPROC, getIntegerv, glGetIntegerv)                                                      \
    X(PFNGLGETPROGRAMIVPROC, getProgramiv, glGetProgramiv)                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, getProgramInfoLog, glGetProgramInfoLog)                                    \
    X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, getRenderbufferParameteriv, glGetRenderbufferParameteriv)         \
    X(PFNGLGETSHADERIVPROC, getShaderiv, glGetShaderiv)                                                      \
    X(PFNGLGETSHADERINFOLOGPROC, getShaderInfoLog, glGetShaderInfoLog)                                       \
    X(PFNGLGETSHADERPRECISIONFORMATPROC, getShaderPrecisionFormat, glGetShaderPrecisionFormat)               \
    X(PFNGLGETSHADERSOURCEPROC, getShaderSource, glGetShaderSource)                                          \
    X(PFNGLGETSTRINGPROC, getString, glGetString)                                                            \
    X(PFNGLGETTEXPARAMETERFVPROC, getTexParameterfv, glGetTexParameterfv)                                    \
    X(PFNGLGETTEXPARAMETERIVPROC, getTexParameteriv, glGetTexParameteriv)                                    \
    X(PFNGLGETUNIFORMFVPROC, getUniformfv, glGetUniformfv)                                                   \
    X(PFNGLGETUNIFORMIVPROC, getUniformiv, glGetUniformiv)                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, getUniformLocation, glGetUniformLocation)                                 \
    X(PFNGLGETVERTEXATTRIBFVPROC, getVertexAttribfv, glGetVertexAttribfv)                                    \
    X(PFNGLGETVERTEXATTRIBIVPROC, getVertexAttribiv, glGetVertexAttribiv)                                    \
    X(PFNGLGETVERTEXATTRIBPOINTERVPROC, getVertexAttribPointerv, glGetVertexAttribPointerv)                  \
    X(PFNGLHINTPROC, hint, glHint)                                                                           \
    X(PFNGLISBUFFERPROC, isBuffer, glIsBuffer)                                                               \
    X(PFNGLISENABLEDPROC, isEnabled, glIsEnabled)                                                            \
    X(PFNGLISFRAMEBUFFERPROC, isFramebuffer, glIsFramebuffer)                                                \
    X(PFNGLISPROGRAMPROC, isProgram, glIsProgram)                                                            \
    X(PFNGLISRENDERBUFFERPROC, isRenderbuffer, glIsRenderbuffer)                                             \
    X(PFNGLISSHADERPROC, isShader, glIsShader)                                                               \
    X(PFNGLISTEXTUREPROC, isTexture, glIsTexture)                                                            \
    X(PFNGLLINEWIDTHPROC, lineWidth, glLineWidth)                                                            \
    X(PFNGLLINKPROGRAMPROC, linkProgram, glLinkProgram)                                                      \
    X(PFNGLPIXELSTOREIPROC, pixelStorei, glPixelStorei)                                                      \
    X(PFNGLPOLYGONOFFSETPROC, polygonOffset, glPolygonOffset)                                                \
    X(PFNGLREADPIXELSPROC, readPixels, glReadPixels)                                                         \
    X(PFNGLRELEASESHADERCOMPILERPROC, releaseShaderCompiler, glReleaseShaderCompiler)                        \
    X(PFNGLRENDERBUFFERSTORAGEPROC, renderbufferStorage, glRenderbufferStorage)                              \
    X(PFNGLSAMPLECOVERAGEPROC, sampleCoverage, glSampleCoverage)                                             \
    X(PFNGLSCISSORPROC, scissor, glScissor)                                                                  \
    X(PFNGLSHADERBINARYPROC, shaderBinary, glShaderBinary)                                                   \
    X(PFNGLSHADERSOURCEPROC, shaderSource, glShaderSource)                                                   \
    X(PFNGLSTENCILFUNCPROC, stencilFunc, glStencilFunc)                                                      \
    X(PFNGLSTENCILFUNCSEPARATEPROC, stencilFuncSeparate, glStencilFuncSeparate)                              \
    X(PFNGLSTENCILMASKPROC, stencilMask, glStencilMask)                                                      \
    X(PFNGLSTENCILMASKSEPARATEPROC, stencilMaskSeparate, glStencilMaskSeparate)                              \
    X(PFNGLSTENCILOPPROC, stencilOp, glStencilOp)                                                            \
    X(PFNGLSTENCILOPSEPARATEPROC, stencilOpSeparate, glStencilOpSeparate)                                    \
    X(PFNGLTEXIMAGE2DPROC, texImage2D, glTexImage2D)                                                         \
    X(PFNGLTEXPARAMETERFPROC, texParameterf, glTexParameterf)                                                \
    X(PFNGLTEXPARAMETERFVPROC, texParameterfv, glTexParameterfv)                                             \
    X(PFNGLTEXPARAMETERIPROC, texParameteri, glTexParameteri)                                                \
    X(PFNGLTEXPARAMETERIVPROC, texParameteriv, glTexParameteriv)                                             \
    X(PFNGLTEXSUBIMAGE2DPROC, texSubImage2D, glTexSubImage2D)                                                \
    X(PFNGLUNIFORM1FPROC, uniform1f, glUniform1f)                                                            \
    X(PFNGLUNIFORM1FVPROC, uniform1fv, glUniform1fv)                                                         \
    X(PFNGLUNIFORM1IPROC, uniform1i, glUniform1i)                                                            \
    X(PFNGLUNIFORM1IVPROC, uniform1iv, glUniform1iv)                                                         \
    X(PFNGLUNIFORM2FPROC, uniform2f, glUniform2f)                                                            \
    X(PFNGLUNIFORM2FVPROC, uniform2fv, glUniform2fv)                                                         \
    X(PFNGLUNIFORM2IPROC, uniform2i, glUniform2i)                                                            \
    X(PFNGLUNIFORM2IVPROC, uniform2iv, glUniform2iv)                                                         \
    X(PFNGLUNIFORM3FPROC, uniform3f, glUniform3f)                                                            \
    X(PFNGLUNIFORM3FVPROC, uniform3fv, glUniform3fv)                                                         \
    X(PFNGLUNIFORM3IPROC, uniform3i, glUniform3i)                                                            \
    X(PFNGLUNIFORM3IVPROC, uniform3iv, glUniform3iv)                                                         \
    X(PFNGLUNIFORM4FPROC, uniform4f, glUniform4f)                                                            \
    X(PFNGLUNIFORM4FVPROC, uniform4fv, glUniform4fv)                                                         \
    X(PFNGLUNIFORM4IPROC, uniform4i, glUniform4i)                                                            \
    X(PFNGLUNIFORM4IVPROC, uniform4iv, glUniform4iv)                                                         \
    X(PFNGLUNIFORMMATRIX2FVPROC, uniformMatrix2fv, glUniformMatrix2fv)                                       \
    X(PFNGLUNIFORMMATRIX3FVPROC, uniformMatrix3fv, glUniformMatrix3fv)                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, uniformMatrix4fv, glUniformMatrix4fv)                                       \
    X(PFNGLUSEPROGRAMPROC, useProgram, glUseProgram)                                                         \
    X(PFNGLVALIDATEPROGRAMPROC, validateProgram, glValidateProgram)                                          \
    X(PFNGLVERTEXATTRIB1FPROC, vertexAttrib1f, glVertexAttrib1f)                                             \
    X(PFNGLVERTEXATTRIB1FVPROC, vertexAttrib1fv, glVertexAttrib1fv)                                          \
    X(PFNGLVERTEXATTRIB2FPROC, vertexAttrib2f, glVertexAttrib2f)                                             \
    X(PFNGLVERTEXATTRIB2FVPROC, vertexAttrib2fv, glVertexAttrib2fv)                                          \
    X(PFNGLVERTEXATTRIB3FPROC, vertexAttrib3f, glVertexAttrib3f)                                             \
    X(PFNGLVERTEXATTRIB3FVPROC, vertexAttrib3fv, glVertexAttrib3fv)                                          \
    X(PFNGLVERTEXATTRIB4FPROC, vertexAttrib4f, glVertexAttrib4f)                                             \
    X(PFNGLVERTEXATTRIB4FVPROC, vertexAttrib4fv, glVertexAttrib4fv)                                          \
    X(PFNGLVERTEXATTRIBPOINTERPROC, vertexAttribPointer, glVertexAttribPointer)                              \
    X(PFNGLVIEWPORTPROC, viewport, glViewport)                                                               \
    X(PFNGLREADBUFFERPROC, readBuffer, glReadBuffer)                                                         \
    X(PFNGLDRAWRANGEELEMENTSPROC, drawRangeElements, glDrawRangeElements)                                    \
    X(PFNGLTEXIMAGE3DPROC, texImage3D, glTexImage3D)                                                         \
    X(PFNGLTEXSUBIMAGE3DPROC, texSubImage3D, glTexSubImage3D)                                                \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, copyTexSubImage3D, glCopyTexSubImage3D)                                    \
    X(PFNGLCOMPRESSEDTEXIMAGE3DPROC, compressedTexImage3D, glCompressedTexImage3D)                           \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC, compressedTexSubImage3D, glCompressedTexSubImage3D)                  \
    X(PFNGLGENQUERIESPROC, genQueries, glGenQueries)                                                         \
    X(PFNGLDELETEQUERIESPROC, deleteQueries, glDeleteQueries)                                                \
    X(PFNGLISQUERYPROC, isQuery, glIsQuery)                                                                  \
    X(PFNGLBEGINQUERYPROC, beginQuery, glBeginQuery)                                                         \
    X(PFNGLENDQUERYPROC, endQuery, glEndQuery)                                                               \
    X(PFNGLGETQUERYIVPROC, getQueryiv, glGetQueryiv)                                                         \
    X(PFNGLGETQUERYOBJECTUIVPROC, getQueryObjectuiv, glGetQueryObjectuiv)                                    \
    X(PFNGLUNMAPBUFFERPROC, unmapBuffer, glUnmapBuffer)                                                      \
    X(PFNGLGETBUFFERPOINTERVPROC, getBufferPointerv, glGetBufferPointerv)                                    \
    X(PFNGLDRAWBUFFERSPROC, drawBuffers, glDrawBuffers)                                                      \
    X(PFNGLUNIFORMMATRIX2X3FVPROC, uniformMatrix2x3fv, glUniformMatrix2x3fv)                                 \
    X(PFNGLUNIFORMMATRIX3X2FVPROC, uniformMatrix3x2fv, glUniformMatrix3x2fv)                                 \
    X(PFNGLUNIFORMMATRIX2X4FVPROC, uniformMatrix2x4fv, glUniformMatrix2x4fv)                                 \
    X(PFNGLUNIFORMMATRIX4X2FVPROC, uniformMatrix4x2fv, glUniformMatrix4x2fv)                                 \
    X(PFNGLUNIFORMMATRIX3X4FVPROC, uniformMatrix3x4fv, glUniformMatrix3x4fv)                                 \
    X(PFNGLUNIFORMMATRIX4X3FVPROC, uniformMatrix4x3fv, glUniformMatrix4x3fv)                                 \
    X(PFNGLBLITFRAMEBUFFERPROC, blitFramebuffer, glBlitFramebuffer)                                          \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, renderbufferStorageMultisample,                               \
      glRenderbufferStorageMultisample)                                                                      \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, framebufferTextureLayer, glFramebufferTextureLayer)                  \
    X(PFNGLMAPBUFFERRANGEPROC, mapBufferRange, glMapBufferRange)                                             \
    X(PFNGLFLUSHMAPPEDBUFFERRANGEPROC, flushMappedBufferRange, glFlushMappedBufferRange)                     \
    X(PFNGLBINDVERTEXARRAYPROC, bindVertexArray, glBindVertexArray)                                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, deleteVertexArrays, glDeleteVertexArrays)                                 \
    X(PFNGLGENVERTEXARRAYSPROC, genVertexArrays, glGenVertexArrays)                                          \
    X(PFNGLISVERTEXARRAYPROC, isVertexArray, glIsVertexArray)                                                \
    X(PFNGLGETINTEGERI_VPROC, getIntegeri_v, glGetIntegeri_v)                                                \
    X(PFNGLBEGINTRANSFORMFEEDBACKPROC, beginTransformFeedback, glBeginTransformFeedback)                     \
    X(PFNGLENDTRANSFORMFEEDBACKPROC, endTransformFeedback, glEndTransformFeedback)                           \
    X(PFNGLBINDBUFFERRANGEPROC, bindBufferRange, glBindBufferRange)                                          \
    X(PFNGLBINDBUFFERBASEPROC, bindBufferBase, glBindBufferBase)                                             \
    X(PFNGLTRANSFORMFEEDBACKVARYINGSPROC, transformFeedbackVaryings, glTransformFeedbackVaryings)            \
    X(PFNGLGETTRANSFORMFEEDBACKVARYINGPROC, getTransformFeedbackVarying, glGetTransformFeedbackVarying)      \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, vertexAttribIPointer, glVertexAttribIPointer)                           \
    X(PFNGLGETVERTEXATTRIBIIVPROC, getVertexAttribIiv, glGetVertexAttribIiv)                                 \
    X(PFNGLGETVERTEXATTRIBIUIVPROC, getVertexAttribIuiv, glGetVertexAttribIuiv)                              \
    X(PFNGLVERTEXATTRIBI4IPROC, vertexAttribI4i, glVertexAttribI4i)                                          \
    X(PFNGLVERTEXATTRIBI4UIPROC, vertexAttribI4ui, glVertexAttribI4ui)                                       \
    X(PFNGLVERTEXATTRIBI4IVPROC, vertexAttribI4iv, glVertexAttribI4iv)                                       \
    X(PFNGLVERTEXATTRIBI4UIVPROC, vertexAttribI4uiv, glVertexAttribI4uiv)                                    \
    X(PFNGLGETUNIFORMUIVPROC, getUniformuiv, glGetUniformuiv)                                                \
    X(PFNGLGETFRAGDATALOCATIONPROC, getFragDataLocation, glGetFragDataLocation)                              \
    X(PFNGLUNIFORM1UIPROC, uniform1ui, glUniform1ui)                                                         \
    X(PFNGLUNIFORM2UIPROC, uniform2ui, glUniform2ui)                                                         \
    X(PFNGLUNIFORM3UIPROC, uniform3ui, glUniform3ui)                                                         \
    X(PFNGLUNIFORM4UIPROC, uniform4ui, glUniform4ui)                                                         \
    X(PFNGLUNIFORM1UIVPROC, uniform1uiv, glUniform1uiv)                                                      \
    X(PFNGLUNIFORM2UIVPROC, uniform2uiv, glUniform2uiv)                                                      \
    X(PFNGLUNIFORM3UIVPROC, uniform3uiv, glUniform3uiv)                                                      \
    X(PFNGLUNIFORM4UIVPROC, uniform4uiv, glUniform4uiv)                                                      \
    X(PFNGLCLEARBUFFERIVPROC, clearBufferiv, glClearBufferiv)                                                \
    X(PFNGLCLEARBUFFERUIVPROC, clearBufferuiv, glClearBufferuiv)                                             \
    X(PFNGLCLEARBUFFERFVPROC, clearBufferfv, glClearBufferfv)                                                \
    X(PFNGLCLEARBUFFERFIPROC, clearBufferfi, glClearBufferfi)                                                \
    X(PFNGLGETSTRINGIPROC, getStringi, glGetStringi)                                                         \
    X(PFNGLCOPYBUFFERSUBDATAPROC, copyBufferSubData, glCopyBufferSubData)                                    \
    X(PFNGLGETUNIFORMINDICESPROC, getUniformIndices, glGetUniformIndices)                                    \
    X(PFNGLGETACTIVEUNIFORMSIVPROC, getActiveUniformsiv, glGetActiveUniformsiv)                              \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, getUniformBlockIndex, glGetUniformBlockIndex)                           \
    X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, getActiveUniformBlockiv, glGetActiveUniformBlockiv)                  \
    X(PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC, getActiveUniformBlockName, glGetActiveUniformBlockName)            \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, uniformBlockBinding, glUniformBlockBinding)                              \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, drawArraysInstanced, glDrawArraysInstanced)                              \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, drawElementsInstanced, glDrawElementsInstanced)                        \
    X(PFNGLFENCESYNCPROC, fenceSync, glFenceSync)                                                            \
    X(PFNGLISSYNCPROC, isSync, glIsSync)                                                                     \
    X(PFNGLDELETESYNCPROC, deleteSync, glDeleteSync)                                                         \
    X(PFNGLCLIENTWAITSYNCPROC, clientWaitSync, glClientWaitSync)                                             \
    X(PFNGLWAITSYNCPROC, waitSync, glWaitSync)                                                               \
    X(PFNGLGETINTEGER64VPROC, getInteger64v, glGetInteger64v)                                                \
    X(PFNGLGETSYNCIVPROC, getSynciv, glGetSynciv)                                                            \
    X(PFNGLGETINTEGER64I_VPROC, getInteger64i_v, glGetInteger64i_v)                                          \
    X(PFNGLGETBUFFERPARAMETERI64VPROC, getBufferParameteri64v, glGetBufferParameteri64v)                     \
    X(PFNGLGENSAMPLERSPROC, genSamplers, glGenSamplers)                                                      \
    X(PFNGLDELETESAMPLERSPROC, deleteSamplers, glDeleteSamplers)                                             \
    X(PFNGLISSAMPLERPROC, isSampler, glIsSampler)                                                            \
    X(PFNGLBINDSAMPLERPROC, bindSampler, glBindSampler)                                                      \
    X(PFNGLSAMPLERPARAMETERIPROC, samplerParameteri, glSamplerParameteri)                                    \
    X(PFNGLSAMPLERPARAMETERIVPROC, samplerParameteriv, glSamplerParameteriv)                                 \
    X(PFNGLSAMPLERPARAMETERFPROC, samplerParameterf, glSamplerParameterf)                                    \
    X(PFNGLSAMPLERPARAMETERFVPROC, samplerParameterfv, glSamplerParameterfv)                                 \
    X(PFNGLGETSAMPLERPARAMETERIVPROC, getSamplerParameteriv, glGetSamplerParameteriv)                        \
    X(PFNGLGETSAMPLERPARAMETERFVPROC, getSamplerParameterfv, glGetSamplerParameterfv)                        \
    X(PFNGLVERTEXATTRIBDIVISORPROC, vertexAttribDivisor, glVertexAttribDivisor)                              \
    X(PFNGLBINDTRANSFORMFEEDBACKPROC, bindTransformFeedback, glBindTransformFeedback)                        \
    X(PFNGLDELETETRANSFORMFEEDBACKSPROC, deleteTransformFeedbacks, glDeleteTransformFeedbacks)               \
    X(PFNGLGENTRANSFORMFEEDBACKSPROC, genTransformFeedbacks, glGenTransformFeedbacks)                        \
    X(PFNGLISTRANSFORMFEEDBACKPROC, isTransformFeedback, glIsTransformFeedback)                              \
    X(PFNGLPAUSETRANSFORMFEEDBACKPROC, pauseTransformFeedback, glPauseTransformFeedback)                     \
    X(PFNGLRESUMETRANSFORMFEEDBACKPROC, resumeTransformFeedback, glResumeTransformFeedback)                  \
    X(PFNGLGETPROGRAMBINARYPROC, getProgramBinary, glGetProgramBinary)                                       \
    X(PFNGLPROGRAMBINARYPROC, programBinary, glProgramBinary)                                                \
    X(PFNGLPROGRAMPARAMETERIPROC, programParameteri, glProgramParameteri)                                    \
    X(PFNGLINVALIDATEFRAMEBUFFERPROC, invalidateFramebuffer, glInvalidateFramebuffer)                        \
    X(PFNGLINVALIDATESUBFRAMEBUFFERPROC, invalidateSubFramebuffer, glInvalidateSubFramebuffer)               \
    X(PFNGLTEXSTORAGE2DPROC, texStorage2D, glTexStorage2D)                                                   \
    X(PFNGLTEXSTORAGE3DPROC, texStorage3D, glTexStorage3D)                                                   \
    X(PFNGLGETINTERNALFORMATIVPROC, getInternalformativ, glGetInternalformativ)

// Optional entries, null when the driver lacks them; an optional feature is used only when the
// extension string names it and its entries were found.
struct GLESExtensionEntries {
    // Debug, markers and the alpha test.
    PFNGLPUSHGROUPMARKEREXTPROC pushGroupMarker = nullptr;
    // Closes the group opened by the latest push, so a caller has to keep the two calls balanced.
    // The two names are looked up separately, and finding one says nothing of the other; both need
    // testing before markers are used. There is a single name to try, with the EXT suffix, for
    // either device.
    PFNGLPOPGROUPMARKEREXTPROC popGroupMarker = nullptr;
    // OpenGL ES 2.0 and 3.0 have no alpha test in core; this extension call sets its comparison
    // and reference value, and the test itself is switched on through glEnable. Where the entry is
    // null, the same effect needs a discard in the fragment shader. It is loaded with the debug
    // entries, so both devices look for it.
    PFNGLALPHAFUNCQCOMPROC alphaFunc = nullptr;
    // Asks the GPU to write its clock into a query object once the commands issued before it have
    // finished. The call returns at once and the value arrives later. The member has the EXT type
    // but may hold the NV function, which takes the same parameters; the EXT name is tried first.
    // The query names it takes come from the genQueries entry.
    PFNGLQUERYCOUNTEREXTPROC queryCounter = nullptr;
    // Reads a query's result as 64 bits. Timestamps count nanoseconds, and 32 bits hold about 4.29
    // seconds of them (4,294,967,296 ns), so the 32-bit reader further down can't carry a
    // timestamp whole. This entry and queryCounter are resolved one by one, so timing code has to
    // find both non-null.
    PFNGLGETQUERYOBJECTUI64VEXTPROC getQueryObjectui64v = nullptr;
    // Turns driver messages on or off by source, type, severity or id. The pointer may hold the
    // KHR function or the unsuffixed one, which share a signature, so callers needn't know which
    // was found. The unsuffixed name is a fallback for the pair as a whole, not for this entry
    // alone.
    PFNGLDEBUGMESSAGECONTROLKHRPROC debugMessageControl = nullptr;
    // Registers the function that receives driver messages, with a user pointer handed back on
    // each message. Unless synchronous debug output is enabled, the driver may call it from
    // another thread and after the offending GL call has returned, so the function must be
    // thread-safe and the user pointer must stay valid while it is registered. Passing null
    // removes it.
    PFNGLDEBUGMESSAGECALLBACKKHRPROC debugMessageCallback = nullptr;
    // Query objects.
    PFNGLGENQUERIESEXTPROC genQueries = nullptr;
    // Gives back names made by genQueries; zeros and unused names in the array are ignored by GL.
    // On the 2.0 device each of the query entries runs its own suffix search, stopping at the
    // first name found, so a driver that exports just the EXT forms is reached on the fourth try.
    // On the 3.0 device it is a copy of the core pointer.
    PFNGLDELETEQUERIESEXTPROC deleteQueries = nullptr;
    // Starts a query on a target such as GL_ANY_SAMPLES_PASSED. GL allows one active query per
    // target, so starting a second before ending the first is an error and the second doesn't run.
    // Queries can therefore follow one another on a target but can't be nested there.
    PFNGLBEGINQUERYEXTPROC beginQuery = nullptr;
    // Takes the target, not the query's name: it ends whatever query is active there, and with
    // none active GL reports an invalid operation. Ending a query doesn't make its result ready,
    // since the GPU may still have the enclosed draws to process.
    PFNGLENDQUERYEXTPROC endQuery = nullptr;
    // Reads a query's state as 32 bits. Asking for the result itself blocks until the GPU has
    // produced it, which can stall the frame; asking for GL_QUERY_RESULT_AVAILABLE first lets a
    // caller come back later instead. Results of the any-samples targets are just zero or one, so
    // the width is ample for them.
    PFNGLGETQUERYOBJECTUIVEXTPROC getQueryObjectuiv = nullptr;
    // Program binaries.
    PFNGLGETPROGRAMBINARYOESPROC getProgramBinary = nullptr;
    // Loads a program from bytes and a format that getProgramBinary returned earlier. A driver may
    // refuse them, for instance after it has been updated, and then the program's link status is
    // false; the caller must check that status and be ready to build from source. On the 2.0
    // device the OES name alone is tried, while the 3.0 device takes the core function.
    PFNGLPROGRAMBINARYOESPROC programBinary = nullptr;
    // Uniform blocks and indexed buffer binding: the 3.0 device's only.
    PFNGLGETUNIFORMBLOCKINDEXPROC getUniformBlockIndex = nullptr;
    // Ties a block of one program to a numbered binding point; bindBufferBase then puts a buffer
    // at that point. For example, with block index 2 tied to point 0, the block reads whatever
    // buffer is bound at point 0. The tie belongs to the program and linking resets it to 0, so it
    // must be made again after each link.
    PFNGLUNIFORMBLOCKBINDINGPROC uniformBlockBinding = nullptr;
    // Answers questions about one block of a linked program, such as the least number of bytes its
    // buffer must hold (GL_UNIFORM_BLOCK_DATA_SIZE). Block indices run from 0 to one less than the
    // program's GL_ACTIVE_UNIFORM_BLOCKS, so code can walk the blocks without knowing their names
    // beforehand.
    PFNGLGETACTIVEUNIFORMBLOCKIVPROC getActiveUniformBlockiv = nullptr;
    // Copies a block's name for a given index, the reverse of getUniformBlockIndex. The buffer
    // size passed in counts the closing zero, but the length handed back doesn't: a five-letter
    // name needs 6 bytes and reports 5. A smaller buffer gets a shortened name, which would no
    // longer match in a lookup.
    PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC getActiveUniformBlockName = nullptr;
    // Binds a whole buffer to a numbered point of an indexed target, uniform or transform
    // feedback. The call also replaces the target's ordinary binding, as glBindBuffer would, so
    // code that remembers which buffer is bound has to record this call as well or it will skip a
    // bind it needs.
    PFNGLBINDBUFFERBASEPROC bindBufferBase = nullptr;
    // Buffer mapping.
    PFNGLMAPBUFFERRANGEPROC mapBufferRange = nullptr;
    // Ends a mapping made by either mapBufferRange or mapBuffer, so it has to be present along
    // with whichever of them is used. It returns false when the buffer's contents were lost while
    // mapped, and the data must then be written again. Pointers into the mapping are invalid
    // afterwards, and GL refuses to draw from a buffer that is still mapped.
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
    // Tells GL which bytes of a mapping were written; it is valid just for mappings made with
    // GL_MAP_FLUSH_EXPLICIT_BIT. The offset counts from the start of the mapped range, not of the
    // buffer: with a mapping that begins at byte 256, flushing offset 0 and length 64 covers
    // buffer bytes 256 to 319. With that flag set, written bytes left unflushed are undefined.
    PFNGLFLUSHMAPPEDBUFFERRANGEPROC flushMappedBufferRange = nullptr;
    // The older extension call: it maps the whole buffer, for writing only, and takes no range or
    // flags. OpenGL ES 3.0 has no core function of this kind, and the 3.0 loader doesn't write
    // this member, so it keeps its earlier value there, null in a fresh table. The mapping is
    // ended through unmapBuffer.
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    // Framebuffers: discard, draw buffers and the multisampling extension chosen by the caps.
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer = nullptr;
    // Chooses which colour attachments the fragment shader's outputs go to, for rendering to
    // several targets at once. The 2.0 search starts from the NV name, so the plain glDrawBuffers
    // isn't among the names tried. The 3.0 loader leaves this member alone; there the core
    // function stands in the outer table under the same member name.
    PFNGLDRAWBUFFERSNVPROC drawBuffers = nullptr;
    // Allocates a renderbuffer with several samples per pixel. On the 2.0 device it is null after
    // loading and gets its value from the multisampling choice; on the 3.0 device it is the core
    // function. GL may give more samples than asked for, and the attachments of one framebuffer
    // must agree in their sample count or the framebuffer is incomplete.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    // Averages a multisampled framebuffer down into a single-sampled one. The call has no
    // parameters: it works from the framebuffers bound to the APPLE read and draw targets, so both
    // must be bound beforehand. The 2.0 loader clears this member and the 3.0 loader doesn't touch
    // it; core 3.0 resolves with glBlitFramebuffer instead.
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebuffer = nullptr;
    // Attaches an ordinary single-sampled texture but renders to it with the number of samples
    // given as the last argument. The driver keeps the samples itself and resolves them into the
    // texture, so no separate resolve call is made, unlike the APPLE route above. A depth buffer
    // used alongside must be allocated with a matching sample count.
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC framebufferTexture2DMultisample = nullptr;
};

// One pointer per function of the core list, then the extension pointers. The members start null
// and stay so for names the driver doesn't export. On a driver limited to 2.0 that can include the
// functions 3.0 added, and calling through a null pointer is undefined, so code shared by both
// devices should keep to the 2.0 functions or test the pointer first.
struct GLESEntryPoints {
// Turns a list row into a member: X(PFNGLCLEARPROC, clear, glClear) becomes "PFNGLCLEARPROC clear
// = nullptr;". The third argument goes unused here; the resolver expands the same rows with a
// macro of its own and uses it as the name to look up.
#define ORVEX_GLES_ENTRY_MEMBER(type, member, function) type member = nullptr;
    // Because the members and their lookups come from one list, adding a row both declares the
    // pointer and resolves it, and neither can be forgotten. A row needs a pointer type that the
    // included GL headers declare.
    ORVEX_GLES_CORE_ENTRY_POINTS(ORVEX_GLES_ENTRY_MEMBER)
#undef ORVEX_GLES_ENTRY_MEMBER
    // Extension functions the shell calls by their own names, resolved with the core.
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebufferEXT = nullptr;
    // Separate from ext.renderbufferStorageMultisample, which holds whichever function the
    // capability set-up picked or the core one. This member holds the APPLE function or null,
    // whatever was picked, and it is filled when the table is first used, before a loader has run.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC renderbufferStorageMultisampleAPPLE = nullptr;
    // Has the same type as ext.resolveMultisampleFramebuffer but a different life: the 2.0 loader
    // sets that one to null, while this one keeps what the first lookup found. A non-null value
    // here therefore doesn't mean that the device has chosen APPLE multisampling.
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebufferAPPLE = nullptr;
    // Some names occur in both tables, and the two may differ. GL().genQueries holds what the
    // plain name gave, whereas GL().ext.genQueries on a 2.0 device may hold a suffixed function.
    // Code for optional features should go through this table, after the device's loader has
    // filled it; before that its entries are null.
    GLESExtensionEntries ext;
};

// How an entry is found by name; null when absent.
using GLProcLookup = void* (*)(const char* name);
// The process's own lookup: eglGetProcAddress.
void* GetGLProcAddress(const char* name);

// The process's table; the core is resolved on the first call, the extension entries stay null
// until the device's loader fills them. Tests may replace entries and put them back.
GLESEntryPoints& GetGLESEntryPoints();
// Short for the calls themselves: GL().bindBuffer(...). The table is one object for the process,
// looked up once rather than by a call for every GL call of a draw.
inline GLESEntryPoints& GL() {
    // The static is a reference, not a copy, so an entry replaced in the table is seen by the next
    // call made through here. As the function is inline, the language gives all source files that
    // include it the same static. The first use resolves the core list if nothing has done so yet.
    static GLESEntryPoints& entries = GetGLESEntryPoints();
    // The reference is writable, and a change made through it reaches every user of the table. The
    // table has no lock, so loading or replacing entries must not overlap with GL calls on another
    // thread.
    return entries;
}

// Push and pop group markers, the QCOM alpha function, timestamp queries and the debug entries;
// the unsuffixed debug names are tried only when neither KHR name was found.
void LoadGLDebugEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup);
// The debug entries, then the query, binary, mapping, discard and draw-buffer entries under their
// base name and then its KHR, OES, EXT and NV forms; the uniform-block and multisampling entries
// are left null (the caps choose the multisampling extension).
void LoadGLES2ExtensionEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup);
// The debug entries, then the query, binary, uniform-block, mapping, indexed-binding and
// multisampling entries from 3.0's core functions in the table: no extension is asked for them.
void LoadGLES3ExtensionEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup,
                                   const GLESEntryPoints& core);

} // namespace Orvex
