// Assets/race/track/PostEffectsBase.h
#pragma once
// The base of the designers' camera effects: what the device can run (image effects, render
// textures, depth and half-float textures), the effect's materials made from its shaders, and the
// switching off, with its log line, of an effect the device or a shader cannot run.
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/RenderTexture.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"

#include <string>

namespace Game {

struct PostEffectsBase : Orvex::ScriptBehaviourLayout {
    bool supportHDRTextures;
    bool supportDX11;
    bool isSupported;

    void Construct();
    void Start();
    void OnEnable();
    // Every effect answers with its own; this one only says so.
    bool CheckResources();
    bool CheckSupport() { return CheckSupport(false); }
    bool CheckSupport(bool needDepth);
    bool CheckSupport(bool needDepth, bool needHdr);
    bool Dx11Support() const { return supportDX11; }
    OrvexEngine::Material CheckShaderAndCreateMaterial(OrvexEngine::Shader s, OrvexEngine::Material m2Create);
    OrvexEngine::Material CreateMaterial(OrvexEngine::Shader s, OrvexEngine::Material m2Create);
    void NotSupported();
    void ReportAutoDisable();
    bool CheckShader(OrvexEngine::Shader s);
    void DrawBorder(OrvexEngine::RenderTexture dest, OrvexEngine::Material material);

protected:
    // The effect as its log lines name it.
    std::string EffectName() const;
    // Adds depth to what the effect's camera renders for it.
    void AskForDepthTexture();
};

} // namespace Game
