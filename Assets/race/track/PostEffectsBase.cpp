/*
 * Shared base of the image effects: it tests what the device supports, creates materials for
 * shaders and switches the effect off when something is lacking. A derived effect's CheckResources
 * calls CheckSupport first, which sets isSupported to true, and then creates its materials; both
 * steps may clear the flag through NotSupported. The flag returned at the end tells the effect
 * whether to draw. DrawBorder stands apart and only draws a frame one pixel wide.
 */
#include "Assets/race/track/PostEffectsBase.h"

#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GL.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/SystemInfo.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

constexpr int32_t kComputeShaderLevel = 50;
constexpr float kBorderDepth = 0.1f;

void Log(const std::string& text) {
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(text.c_str()));
}

void LogWarning(const std::string& text) {
    OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(text.c_str()));
}

// One quad of the border in the 0..1 view: x from x0 to x1, y from y0 to y1.
void DrawQuad(float x0, float x1, float y0, float y1) {
    // A texture coordinate applies to the vertices issued after it, so each has to precede its
    // vertex. The full 0..1 range is stretched over every quad, however thin.
    OrvexEngine::GL::TexCoord2(0.0f, 0.0f);
    OrvexEngine::GL::Vertex3(x0, y0, kBorderDepth);
    OrvexEngine::GL::TexCoord2(1.0f, 0.0f);
    OrvexEngine::GL::Vertex3(x1, y0, kBorderDepth);
    OrvexEngine::GL::TexCoord2(1.0f, 1.0f);
    OrvexEngine::GL::Vertex3(x1, y1, kBorderDepth);
    OrvexEngine::GL::TexCoord2(0.0f, 1.0f);
    OrvexEngine::GL::Vertex3(x0, y1, kBorderDepth);
}

} // namespace

void PostEffectsBase::Construct() {
    supportHDRTextures = true;
    supportDX11 = false;
    isSupported = true;
}

void PostEffectsBase::Start() {
    CheckResources();
}

void PostEffectsBase::OnEnable() {
    // NotSupported clears the flag as it disables the effect, so enabling it again starts with a
    // fresh flag until the next check.
    isSupported = true;
}

bool PostEffectsBase::CheckResources() {
    LogWarning("CheckResources () for " + EffectName() + " should be overwritten.");
    return isSupported;
}

std::string PostEffectsBase::EffectName() const {
    return Orvex::ManagedStringToUTF8(OrvexEngine::Object(OrvexEngine::ScriptBehaviour(const_cast<PostEffectsBase*>(this))).ToString());
}

bool PostEffectsBase::CheckSupport(bool needDepth) {
    using OrvexEngine::SystemInfo;
    isSupported = true;
    // HDR and compute support are only recorded here, before any early return, so both fields are
    // current even when the check fails.
    supportHDRTextures = SystemInfo::SupportsRenderTextureFormat(OrvexEngine::RenderTextureFormat::ARGBHalf);
    supportDX11 = SystemInfo::graphicsShaderLevel() >= kComputeShaderLevel && SystemInfo::supportsComputeShaders();
    if (!SystemInfo::supportsImageEffects() || !SystemInfo::supportsRenderTextures()) {
        NotSupported();
        return false;
    }
    if (needDepth) {
        if (!SystemInfo::SupportsRenderTextureFormat(OrvexEngine::RenderTextureFormat::Depth)) {
            NotSupported();
            return false;
        }
        AskForDepthTexture();
    }
    return true;
}

void PostEffectsBase::AskForDepthTexture() {
    const OrvexEngine::Camera camera = OrvexEngine::ScriptBehaviour(this).gameObject().camera();
    // The depth bit is added to the present mode, so whatever other effects have asked of this
    // camera stays on.
    if (camera)
        camera.depthTextureMode(OrvexEngine::DepthTextureMode(int32_t(camera.depthTextureMode()) |
                                                              int32_t(OrvexEngine::DepthTextureMode::Depth)));
}

bool PostEffectsBase::CheckSupport(bool needDepth, bool needHdr) {
    // The basic check has to run first, as it refreshes the supportHDRTextures tested below.
    if (!CheckSupport(needDepth))
        return false;
    if (needHdr && !supportHDRTextures) {
        NotSupported();
        return false;
    }
    return true;
}

OrvexEngine::Material PostEffectsBase::CheckShaderAndCreateMaterial(OrvexEngine::Shader s,
                                                                    OrvexEngine::Material m2Create) {
    // A missing shader only switches the component off, while an unsupported one also clears
    // isSupported through NotSupported. Either way the caller gets an empty material.
    if (!s) {
        Log("Missing shader in " + EffectName());
        OrvexEngine::ScriptBehaviour(this).enabled(false);
        return OrvexEngine::Material();
    }
    if (!s.isSupported()) {
        NotSupported();
        Log("The shader " + Orvex::ManagedStringToUTF8(OrvexEngine::Object(s).name()) + " on effect " +
            EffectName() + " is not supported on this platform!");
        return OrvexEngine::Material();
    }
    return CreateMaterial(s, m2Create);
}

OrvexEngine::Material PostEffectsBase::CreateMaterial(OrvexEngine::Shader s, OrvexEngine::Material m2Create) {
    if (!s || !s.isSupported())
        return OrvexEngine::Material();
    // ColorCorrectionCurves comes through here for every image it renders; without this reuse it
    // would create new materials each frame.
    if (m2Create && m2Create.shader() == s)
        return m2Create;
    const OrvexEngine::Material made = OrvexEngine::Material::New(s);
    // Keeps the generated material out of the saved scene.
    made.hideFlags(OrvexEngine::HideFlags::DontSave);
    return made;
}

void PostEffectsBase::NotSupported() {
    // Disabling stops the effect from the next frames on; the flag lets the check now running
    // report the failure to its caller.
    OrvexEngine::ScriptBehaviour(this).enabled(false);
    isSupported = false;
}

void PostEffectsBase::ReportAutoDisable() {
    LogWarning("The image effect " + EffectName() + " has been disabled as it's not supported on the current platform.");
}

// The answer is false whatever the shader, but only an unsupported one also disables the effect.
bool PostEffectsBase::CheckShader(OrvexEngine::Shader s) {
    Log("The shader " + Orvex::ManagedStringToUTF8(OrvexEngine::Object(s).name()) + " on effect " + EffectName() +
        " is part of an older image effects package; import the newer one.");
    if (!s.isSupported())
        NotSupported();
    return false;
}

void PostEffectsBase::DrawBorder(OrvexEngine::RenderTexture dest, OrvexEngine::Material material) {
    using OrvexEngine::GL;
    // The quads go to whichever target is active, so this has to come before the drawing.
    OrvexEngine::RenderTexture::active(dest);
    // One pixel of the target in the 0..1 view.
    const float pixelX = 1.0f / float(dest.width());
    // A target 200 pixels high gives 0.005, so the top strip runs from 0.995 to 1.
    const float pixelY = 1.0f / float(dest.height());
    for (int32_t pass = 0; pass < material.passCount(); ++pass) {
        // The pass has to be set before Begin, since it decides the shader and state the quads are
        // drawn with.
        material.SetPass(pass);
        GL::PushMatrix();
        // LoadOrtho replaces the current matrices with the 0..1 view; the push before it and the
        // pop after End give the caller its own back.
        GL::LoadOrtho();
        GL::Begin(GL::QUADS);
        // Left, right, bottom and top strips in turn. Each corner pixel lies in two of them, so a
        // blending material is applied there twice.
        DrawQuad(0.0f, pixelX, 0.0f, 1.0f);
        DrawQuad(1.0f - pixelX, 1.0f, 0.0f, 1.0f);
        DrawQuad(0.0f, 1.0f, 0.0f, pixelY);
        DrawQuad(0.0f, 1.0f, 1.0f - pixelY, 1.0f);
        GL::End();
        GL::PopMatrix();
    }
}

} // namespace Game
