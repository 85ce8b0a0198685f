/*
 * Blends each rendered frame into a texture that persists between frames, then shows that texture,
 * so earlier frames linger as a trail. OnRenderImage drives the work: it fits the accumulation to
 * the frame, softens it if asked, and blends with the base class's material. Start and OnDisable
 * extend the base versions, which must still run for the shader check and the material's release.
 */
#include "Assets/race/car/MotionBlur.h"

#include "OrvexEngine/Api/Graphics.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/SystemInfo.h"

namespace Game {
namespace {

// More than this and the trail would never fade.
constexpr float kMaxBlurAmount = 0.92f;

} // namespace

void MotionBlur::Start() {
    if (!OrvexEngine::SystemInfo::supportsRenderTextures()) {
        OrvexEngine::ScriptBehaviour(this).enabled(false);
        return;
    }
    ImageEffectBase::Start();
}

void MotionBlur::OnDisable() {
    ImageEffectBase::OnDisable();
    if (accumTexture)
        OrvexEngine::Object::DestroyImmediate(accumTexture);
    accumTexture = OrvexEngine::RenderTexture();
}

void MotionBlur::RemakeAccumulation(OrvexEngine::RenderTexture source) {
    // A size change, such as a new resolution, drops the trail and starts over.
    if (accumTexture && accumTexture.width() == source.width() && accumTexture.height() == source.height())
        return;
    if (accumTexture)
        OrvexEngine::Object::DestroyImmediate(accumTexture);
    accumTexture = OrvexEngine::RenderTexture::New(source.width(), source.height(), 0);
    accumTexture.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    // Seeds the new texture with the current frame, so the first blend has no undefined content
    // under it.
    OrvexEngine::Graphics::Blit(source, accumTexture);
}

void MotionBlur::BlurAccumulation() {
    // A 1280 by 720 accumulation shrinks to 320 by 180, and stretching it back smears the detail.
    const OrvexEngine::RenderTexture blurred =
        OrvexEngine::RenderTexture::GetTemporary(accumTexture.width() / 4, accumTexture.height() / 4, 0);
    accumTexture.MarkRestoreExpected();
    OrvexEngine::Graphics::Blit(accumTexture, blurred);
    OrvexEngine::Graphics::Blit(blurred, accumTexture);
    OrvexEngine::RenderTexture::ReleaseTemporary(blurred);
}

void MotionBlur::OnRenderImage(OrvexEngine::RenderTexture source, OrvexEngine::RenderTexture destination) {
    RemakeAccumulation(source);
    if (extraBlur)
        BlurAccumulation();
    blurAmount = OrvexEngine::Mathf::Clamp(blurAmount, 0.0f, kMaxBlurAmount);
    const OrvexEngine::Material blend = material();
    blend.SetTexture("_MainTex", accumTexture);
    // The new frame's weight: a blurAmount of 0.8 gives 0.2.
    blend.SetFloat("_AccumOrig", 1.0f - blurAmount);
    // The next blit draws over the old content, which must therefore survive from the last frame.
    accumTexture.MarkRestoreExpected();
    OrvexEngine::Graphics::Blit(source, accumTexture, blend);
    OrvexEngine::Graphics::Blit(accumTexture, destination);
}

} // namespace Game
