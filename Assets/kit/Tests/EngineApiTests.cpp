// Assets/kit/Tests/EngineApiTests.cpp
// The typed engine API answers as the script call of the same member does: the same results, the
// same null checks and exceptions, virtual members by the object's own class.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/RaisedBy.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/AttributeHelperEngine.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GL.h"
#include "OrvexEngine/Api/GUISkin.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/RenderTexture.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Sprite.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Game::KitTests {
namespace EngineApiTests {
namespace {

using namespace OrvexEngine;

// Drives the typed engine handles and checks them against script calls by name, against the native
// objects behind them, or against known values. The usual path is to find or make an object
// through a handle, change it and read it back. RaisedBy gives the class name of what a call
// raised, or "none", so refusals compare as text. Textures, materials, meshes and natively
// produced objects are destroyed by the test that made them, and a shader goes after the materials
// that use it. MakeOnePassShader supplies that shader to the material and renderer tests.
TEST(EngineApi, FindsByPathAndTurnsAsTheScriptCallDoes) {
    KitScene scene;
    scene.AddObject("Turned", {"Counter"});
    scene.AddObject("Twin", {"Counter"});
    Transform turned = GameObject::Find("Turned").transform();
    Transform twin = GameObject::Find("Twin").transform();
    ASSERT_TRUE(turned);
    const Vector3 angles{10.0f, 37.5f, -4.0f};
    // Both overloads run, one after the other. The twin gets the same two turns in the same order,
    // because rotations do not commute and another order would end elsewhere.
    turned.Rotate(angles);
    turned.Rotate(angles, Space::World);
    // The call by name takes the addresses of its arguments, and angles is const, so it gets a
    // mutable copy.
    Vector3 copy = angles;
    ASSERT_EQ(Orvex::CallMember(*ManagedClassOf<Transform>(), twin.GetLayout(), "Rotate", {&copy}).exception,
              nullptr);
    // An enum argument travels as the address of its int32_t value.
    int32_t world = static_cast<int32_t>(Space::World);
    ASSERT_EQ(Orvex::CallMember(*ManagedClassOf<Transform>(), twin.GetLayout(), "Rotate", {&copy, &world})
                  .exception,
              nullptr);
    const Quaternion ours = turned.rotation();
    const Quaternion theirs = twin.rotation();
    // Compared bit for bit, with no tolerance: both routes must end in the same arithmetic on the
    // same numbers.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0);
    // The identity rotation has a w of 1. Without this check the comparison above would also pass
    // if neither call had turned anything.
    EXPECT_NE(ours.w, 1.0f);
}

TEST(EngineApi, MadeTexturesTakePixelsAndRefuseASizeOutOfRange) {
    KitScene scene;
    Texture2D texture = Texture2D::New(4, 2, TextureFormat::RGBA32, false, true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 2);
    // Clamp decides the sample below. At 0.99 the point lies at 0.99 * 4 = 3.96 across and 0.99 *
    // 2 = 1.98 up, beyond the centre of the last texel (3, 1). Clamped, the neighbours past the
    // edge are that same texel and the blend stays pure blue; repeating would mix in texels from
    // the opposite side.
    texture.wrapMode(TextureWrapMode::Clamp);
    texture.SetPixel(3, 1, Orvex::ColorLayout{0, 0, 1, 1});
    EXPECT_EQ(texture.GetPixelBilinear(0.99f, 0.99f).b, 1.0f);
    Orvex::ConsoleCapture console;
    EXPECT_EQ(RaisedBy([] { Texture2D::New(10001, 4); }), "OrvexException");
    Object::DestroyImmediate(texture);
}

TEST(EngineApi, GameCodeMakesRenderTexturesAndDrawsImmediately) {
    KitScene scene;
    RenderTexture target = RenderTexture::New(128, 64, 24);
    ASSERT_TRUE(target);
    EXPECT_EQ(target.width(), 128);
    EXPECT_EQ(target.height(), 64);
    // An empty handle stands for null, so no render texture is active while the drawing below
    // runs.
    RenderTexture::active(RenderTexture());
    // The push and the pop bracket LoadOrtho, which replaces the current matrices; without the
    // pair the change would outlast this test.
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::TRIANGLES);
    // The texture coordinate comes before the vertex because it applies to the vertices given
    // after it.
    GL::TexCoord2(0.0f, 0.0f);
    GL::Vertex3(0.0f, 0.0f, 0.0f);
    GL::End();
    GL::PopMatrix();
    // Begin raises for a mode it refuses, so no End follows this one.
    EXPECT_EQ(RaisedBy([] { GL::Begin(2); }), "OrvexException");
    Object::DestroyImmediate(target);
}

// Sprites.DataUtility is found by its dotted name in the namespace OrvexEngine.Sprites.
TEST(EngineApi, GameCodeReadsASpriteAndMapsItThroughTheDataUtility) {
    KitScene scene;
    auto* native = static_cast<Orvex::Sprite*>(Orvex::Object::Produce(Orvex::Sprite::kClassID, 0,
                                                                      Orvex::kMemBaseObject,
                                                                      Orvex::kCreateObjectDefault));
    native->SetRect(Orvex::Rectf{0, 0, 64, 32});
    native->SetBorder(Orvex::Vector4f{10, 20, 30, 40});
    // The native sprite gets its managed object here, and the handle wraps that object, so the
    // calls below reach the rectangle and border set above.
    const Sprite sprite(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(native)));
    Orvex::ConsoleCapture console;
    // Nothing above sets this, so it is the value a new sprite starts with.
    EXPECT_EQ(sprite.pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite.rect().width, 64.0f);
    EXPECT_FALSE(sprite.texture());
    const Orvex::Vector4Layout outer = Sprites::DataUtility::GetOuterUV(sprite);
    EXPECT_EQ(outer.z, 1.0f) << "no texture: the whole of one";
    // The minimum size adds up opposite borders: x is 10 + 30 = 40 and y is 20 + 40 = 60. The
    // rectangle of 64 by 32 does not limit it, as 60 is more than its height.
    const Orvex::Vector2Layout minimum = Sprites::DataUtility::GetMinSize(sprite);
    EXPECT_EQ(minimum.x, 40.0f);
    EXPECT_EQ(minimum.y, 60.0f);
    EXPECT_EQ(console.GetText(), "") << "every frame found its method";
    EXPECT_EQ(RaisedBy([] { Sprites::DataUtility::GetPadding(Sprite()); }), "NullReferenceException");
    Orvex::DestroySingleObject(native);
}

TEST(EngineApi, ANullReceiverRaisesTheScriptsNullReference) {
    // A default-made handle holds null. Calling through it must raise the exception a script would
    // see, for methods and property getters alike.
    EXPECT_EQ(RaisedBy([] { Transform().Rotate({0.0f, 1.0f, 0.0f}); }), "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { GameObject().SetActive(true); }), "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Collision().gameObject(); }), "NullReferenceException");
    // Statics that take null as the script's do: nothing found, nothing raised.
    EXPECT_EQ(RaisedBy([] { EXPECT_FALSE(GameObject::Find("/Nowhere")); }), "none");
}

TEST(EngineApi, ADestroyedObjectComparesAsNull) {
    KitScene scene;
    scene.AddObject("Doomed", {"Counter"});
    GameObject doomed = GameObject::Find("Doomed");
    ASSERT_TRUE(doomed);
    // Destroy is deferred, unlike DestroyImmediate, so frames have to run before the object is
    // gone.
    Object::Destroy(doomed);
    scene.RunFrames(2);

    // The managed object outlives its native half, so the raw pointer is still set. A handle's
    // truth value and its comparison with null ask whether the native object is alive, which is
    // why they disagree with GetLayout here.
    EXPECT_NE(doomed.GetLayout(), nullptr);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(doomed == nullptr);
}

TEST(EngineApi, VirtualMembersRunTheObjectsOwnClass) {
    KitScene scene;
    scene.AddObject("Named", {"Counter"});
    // The handle's static type is Object while the object behind it is a Transform, so the typed
    // ToString matches the call by name only if it dispatches on the object's own class.
    Object asObject = GameObject::Find("Named").transform();
    const Orvex::ScriptResult byName =
        Orvex::CallMember(*ManagedClassOf<Object>(), asObject.GetLayout(), "ToString", {});
    EXPECT_EQ(ToUTF8(asObject.ToString()), byName.Text());
    EXPECT_NE(ToUTF8(asObject.ToString()).find("Named"), std::string::npos);
    EXPECT_TRUE(asObject.Equals(asObject.GetLayout()));
    // The hash code is the instance ID itself.
    EXPECT_EQ(asObject.GetHashCode(), asObject.GetInstanceID());
}

// A direct call is one managed method calling another: the callee's frame is on the stack while it
// runs, so the log's stack trace names it as it does for an invoked call. The trace follows a plain
// log line on a verbose console only; elsewhere the line stands alone.
TEST(EngineApi, ACallRunsInTheScriptFrameOfTheEngineMethod) {
    // The scene's script manager installs the log's stack traces.
    KitScene scene;
    // Bump is not run in this test. Its method record only serves as the calling script frame
    // beneath Debug.Log.
    const Orvex::ManagedMethod* caller =
        Orvex::ManagedTypeArgument<Counter>::s_Class->FindMethod("Bump", 0, 0);
    const auto logFramed = [caller] {
        Orvex::ConsoleCapture console;
        // Bump's frame stays on the stack until the lambda returns, so it is there when Log walks
        // the frames. The text is read before the capture and the scope are destroyed.
        Orvex::ManagedScriptFrameStack::Scope script(caller, nullptr, 0);
        Debug::Log(Orvex::ManagedStringFromUTF8("framed"));
        return console.GetText();
    };
    EXPECT_EQ(logFramed(), "framed\n");
    // The setting is not tied to a scope, so it is put back before the expectation that follows.
    // Code added between the two calls must not return early, or later tests would run with a
    // verbose console.
    Orvex::SetVerboseConsole(true);
    const std::string verbose = logFramed();
    Orvex::SetVerboseConsole(false);
    // The innermost frame comes first: the engine method that logged, then the script method that
    // called it.
    EXPECT_NE(verbose.find("framed\nOrvexEngine.Debug:Log(Object)\nKitTests.Counter:Bump()\n"), std::string::npos)
        << verbose;
}

TEST(EngineApi, GenericQueriesTakeEngineAndGameClasses) {
    KitScene scene;
    // The cast is unchecked: it holds because the class named in the list is the one whose layout
    // is Counter.
    auto* counter = reinterpret_cast<Counter*>(scene.AddObject("Queried", {"Counter"}));
    GameObject queried = GameObject::Find("Queried");
    // Engine classes come back as handles and game classes as pointers to their layouts, so this
    // compares two handles and the checks on Counter compare addresses.
    EXPECT_EQ(queried.GetComponent<Transform>(), queried.transform());
    EXPECT_EQ(queried.GetComponent<Counter>(), counter);
    EXPECT_EQ(Object::FindObjectOfType<Counter>(), counter);
    // The search in children starts with the object itself, which is where this counter sits; it
    // has no child with one.
    EXPECT_EQ(queried.GetComponentInChildren<Counter>(), counter);
    Holder* added = queried.AddComponent<Holder>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ScriptBehaviour(counter).GetComponent<Holder>(), added);
    EXPECT_EQ(Orvex::ManagedArrayGetLength(ScriptBehaviour(counter).GetComponentsInChildren<Counter>()), 1);
}

// A game class carries its attributes as data: adding it adds the light it requires first, and the
// engine's helpers answer them.
TEST(EngineApi, AGameClassCarriesItsAttributes) {
    KitScene scene;
    scene.AddObject("Lamp", {"Counter"});
    GameObject lamp = GameObject::Find("Lamp");
    // Checked before Lit is added, so that the light found afterwards can only come from Lit's
    // requirement.
    EXPECT_FALSE(lamp.GetComponent<Light>());
    ASSERT_NE(lamp.AddComponent<Lit>(), nullptr);
    EXPECT_TRUE(lamp.GetComponent<Light>());
    Orvex::ManagedArray* required = AttributeHelperEngine::GetRequiredComponents(TypeOf<Lit>());
    ASSERT_NE(required, nullptr);
    // The elements are type objects. Comparing addresses is enough, because a class is expected to
    // answer with the same type object each time.
    EXPECT_EQ(*static_cast<Orvex::ManagedObject**>(
                  Orvex::ManagedArrayElementAddress(required, 0, sizeof(Orvex::ManagedObject*))),
              TypeOf<Light>());
    // The answer is the class that disallows a second copy: for Lit that is Lit itself, and for
    // Counter there is none, so the result is null.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf<Lit>()).object,
              TypeOf<Lit>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf<Counter>()).object,
              nullptr);
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeOf<Lit>()));
}

TEST(EngineApi, LightsClampWhatTheyStore) {
    KitScene scene;
    scene.AddObject("Lamp", {"Counter"});
    Light light = GameObject::Find("Lamp").AddComponent<Light>();
    ASSERT_TRUE(light);
    // The native light is reached directly so that intensity and spot angle are read as stored,
    // not as a typed getter might report them.
    auto& native = *static_cast<Orvex::Light*>(light.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    struct Case {
        float given, intensity, spotAngle, range;
    };
    // Each row gives one number to all three setters. Intensity is held to 0 through 8, the spot
    // angle to 1 through 179, and the range only from below, at 0. So 200 is stored as 8, 179 and
    // 200, while -1 becomes 0, 1 and 0; 2.5 lies within every limit and passes unchanged.
    const Case cases[] = {
        {9, 8, 9, 9}, {-1, 0, 1, 0}, {200, 8, 179, 200}, {0, 0, 1, 0}, {2.5f, 2.5f, 2.5f, 2.5f}};
    for (const Case& c : cases) {
        light.intensity(c.given);
        light.spotAngle(c.given);
        light.range(c.given);
        EXPECT_EQ(native.GetIntensity(), c.intensity) << c.given;
        EXPECT_EQ(native.GetSpotAngle(), c.spotAngle) << c.given;
        EXPECT_EQ(light.range(), c.range) << c.given;
    }
    light.color(Orvex::ColorLayout{1, 0.5f, 0, 1});
    EXPECT_EQ(light.color().g, 0.5f);
    light.shadows(LightShadows::Soft);
    EXPECT_EQ(native.GetShadows().m_Type, 2);
}

TEST(EngineApi, ShaderPropertyNamesKeepOneIDAndUnknownShadersAreNull) {
    KitScene scene;
    // A null name raises nothing and gives -1, which is why -1 can stand for "no ID" in the next
    // check.
    EXPECT_EQ(Shader::PropertyToID(String(static_cast<Orvex::ManagedString*>(nullptr))), -1);
    const int32_t color = Shader::PropertyToID("_Color");
    EXPECT_NE(color, -1);
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_MainTex"), color);
    EXPECT_FALSE(Shader::Find("No/Such Shader"));
}

// A shader named "Lit" of one pass whose defaults hold the colour "_Color" and the texture "_MainTex";
// the pass may require the quality level's soft vegetation.
Orvex::Shader* MakeOnePassShader(bool needsSoftVegetation = false) {
    // The form owns its subshaders and moves into the shader at the end. The caller owns the
    // returned shader and has to destroy it, after the materials made from it.
    auto form = std::make_unique<::ShaderLang::RuntimeShader>();
    form->subShaders.push_back(std::make_unique<::ShaderLang::SubShader>());
    auto* pass = new ::ShaderLang::Pass(::ShaderLang::kPassNormal);
    if (needsSoftVegetation) {
        // The tag's name and its value are both stored as IDs, not as text.
        pass->GetTags()[::ShaderLang::GetShaderTagID("REQUIREOPTIONS")] =
            ::ShaderLang::GetShaderTagID("SoftVegetation");
        pass->UpdateLightMode();
    }
    form->subShaders[0]->AddPass(pass);
    auto* defaults = new ::ShaderLang::PropertySheet();
    int32_t color = 0;
    // Init writes the name's ID into the integer, and the sheet is keyed by that ID.
    // Shader::PropertyToID gives the same one for the same name, which is how the tests find these
    // properties.
    Orvex::FastPropertyName::Init(color, "_Color");
    defaults->SetVectorXYZW(color, 1, 1, 1, 1);
    defaults->MarkColorProperty(color);
    int32_t mainTexture = 0;
    Orvex::FastPropertyName::Init(mainTexture, "_MainTex");
    defaults->AddTexEnv(mainTexture, std::make_unique<Orvex::TexEnv>(2, 0, "white", ""));
    form->SetDefaultProperties(defaults);
    // Drops the reference that came with new. The sheet lives on through the form, so this must
    // come after the form has been given it.
    defaults->Release();
    auto* shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    shader->SetRuntimeShader(std::move(form), "Lit");
    return shader;
}

TEST(EngineApi, MaterialsCheckTheirSourceAndPassesAndKeepTheirValues) {
    KitScene scene;
    // The two overloads, from a shader and from another material, each refuse a null source.
    EXPECT_EQ(RaisedBy([] { Material::New(Shader()); }), "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Material::New(Material()); }), "NullReferenceException");
    Orvex::Shader* native = MakeOnePassShader();
    const Shader shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(native)));
    const Material material = Material::New(shader);
    ASSERT_TRUE(material);
    EXPECT_EQ(material.shader(), shader);
    // The short property and the shader's "_Color" are one value: what is set here is read back by
    // ID on the next line.
    material.color(Orvex::ColorLayout{1, 0.5f, 0, 1});
    EXPECT_EQ(material.GetColor(Shader::PropertyToID("_Color")).g, 0.5f);
    material.mainTexture(Texture());
    EXPECT_FALSE(material.mainTexture());
    material.mainTextureOffset(Orvex::Vector2Layout{0.25f, 0.5f});
    material.mainTextureScale(Orvex::Vector2Layout{2, 3});
    // Offset and scale are checked in the native material's own records. The expected 0.5 and 2
    // differ from the other components, 0.25 and 3, so swapped axes would show.
    const auto& saved =
        static_cast<Orvex::Material*>(material.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr)
            ->GetSavedProperties();
    const auto mainTexture = saved.texEnvs.find(Shader::PropertyToID("_MainTex"));
    ASSERT_NE(mainTexture, saved.texEnvs.end());
    EXPECT_EQ(mainTexture->second.m_Offset.y, 0.5f);
    EXPECT_EQ(mainTexture->second.m_Scale.x, 2.0f);
    material.renderQueue(3100);
    EXPECT_EQ(material.renderQueue(), 3100);
    // The copy takes over the shader and the property values but is a separate object, so changing
    // one leaves the other alone until values are copied across.
    const Material copy = Material::New(material);
    EXPECT_NE(copy, material);
    EXPECT_EQ(copy.shader(), shader);
    EXPECT_EQ(copy.GetColor("_Color").g, 0.5f);
    EXPECT_TRUE(copy.HasProperty("_Color"));
    EXPECT_FALSE(copy.HasProperty("_Missing"));

    // The material's blue is 0 up to here. The copy gets a blue of 1 through the vector setter, so
    // finding 1 in the material shows that the values came over.
    copy.SetVector("_Color", Orvex::Vector4Layout{0, 0, 1, 1});
    material.CopyPropertiesFromMaterial(copy);
    EXPECT_EQ(material.color().b, 1.0f);

    Orvex::ConsoleCapture console;
    // A null source raises nothing: it is reported on the console and the material keeps its
    // values.
    material.CopyPropertiesFromMaterial(Material());
    EXPECT_NE(console.GetText().find("Trying to copy properties from null material."), std::string::npos);
    EXPECT_EQ(material.color().b, 1.0f);
    EXPECT_EQ(material.passCount(), 1);
    // Passes count from 0, so in a material with one pass index 1 is the first invalid one. The
    // call answers false, and the message calls the material 'Lit', the shader's name, as it was
    // given none of its own.
    EXPECT_FALSE(material.SetPass(1));
    EXPECT_NE(console.GetText().find(
                  "Trying to access pass 1, but material 'Lit' subshader (0) has only 1 valid passes."),
              std::string::npos)
        << console.GetText();
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(material);
    Orvex::DestroySingleObject(native);
}

TEST(EngineApi, SetPassAppliesNoPassTheQualityLevelDoesNotAllow) {
    KitScene scene;
    Orvex::Shader* native = MakeOnePassShader(true);
    const Material material =
        Material::New(Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(native))));
    Orvex::ConsoleCapture console;
    EXPECT_FALSE(material.SetPass(0)) << "no quality level, no soft vegetation";
    EXPECT_EQ(console.GetText(), "") << "refused without an error";
    // The scene has no quality settings, so they are produced and put in the manager slot by hand.
    // Reset comes first, because it fills in the default level that the next SetPass relies on.
    auto* quality = static_cast<Orvex::QualitySettings*>(Orvex::Object::Produce(
        Orvex::QualitySettings::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    quality->Reset();
    Orvex::SetManagerInContext(Orvex::kQualitySettingsSlot, quality);
    EXPECT_TRUE(material.SetPass(0)) << "the default level has soft vegetation";
    // The slot is emptied before the settings are destroyed; otherwise it would keep a dangling
    // pointer for later tests.
    Orvex::SetManagerInContext(Orvex::kQualitySettingsSlot, nullptr);
    Orvex::DestroySingleObject(quality);
    Object::DestroyImmediate(material);
    Orvex::DestroySingleObject(native);
}

TEST(EngineApi, RenderersCopyTheirSharedMaterialOnceOnFirstRead) {
    KitScene scene;
    scene.AddObject("Board", {"Counter"});
    const GameObject board = GameObject::Find("Board");
    const MeshRenderer renderer = board.AddComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(board.renderer(), renderer);
    Orvex::Shader* native = MakeOnePassShader();
    const Material shared =
        Material::New(Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(native))));
    shared.name("Atlas");
    renderer.material(Material());
    EXPECT_FALSE(renderer.sharedMaterial());
    // Setting a material only shares it. The copy is made when the material is read.
    renderer.material(shared);
    EXPECT_EQ(renderer.sharedMaterial(), shared);
    // The first read makes a copy, names it after the original with " (Instance)" added, and puts
    // it in the renderer. That is why the second read finds the same copy and the shared material
    // is no longer the original.
    const Material own = renderer.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(static_cast<Orvex::ManagedString*>(own.name())), "Atlas (Instance)");
    EXPECT_EQ(renderer.material(), own);
    EXPECT_EQ(renderer.sharedMaterial(), own);

    // Only the first of the two elements is filled below; a new managed array starts zeroed, so
    // the second stays null.
    auto* pair =
        static_cast<Orvex::ManagedArray*>(Orvex::ManagedHeap::NewArray(ManagedClassOf<Material>(), 2));
    *static_cast<Orvex::ManagedObject**>(Orvex::ManagedArrayElementAddress(pair, 0, sizeof(void*))) =
        shared.GetLayout();
    renderer.sharedMaterials(pair);
    // Reading the whole array copies as the single read does, and the copies replace what the
    // renderer shared.
    Orvex::ManagedArray* copies = renderer.materials();
    ASSERT_EQ(Orvex::ManagedArrayGetLength(copies), 2);
    EXPECT_EQ(renderer.sharedMaterial(), Material(*static_cast<Orvex::EngineObjectLayout**>(
                                             Orvex::ManagedArrayElementAddress(copies, 0, sizeof(void*)))));
    EXPECT_NE(renderer.sharedMaterial(), shared);
    // These copies are objects of their own, separate from the earlier one in own, so they need
    // destroying too.
    for (size_t index = 0; index < 2; ++index)
        Object::DestroyImmediate(Material(*static_cast<Orvex::EngineObjectLayout**>(
            Orvex::ManagedArrayElementAddress(copies, index, sizeof(void*)))));
    renderer.sharedMaterials(nullptr);
    EXPECT_FALSE(renderer.sharedMaterial());
    EXPECT_EQ(renderer.sortingOrder(), 0);
    Object::DestroyImmediate(own);
    Object::DestroyImmediate(shared);
    Orvex::DestroySingleObject(native);
}

TEST(EngineApi, CurvesEvaluateTheirKeysSortedByTime) {
    KitScene scene;
    auto* keys =
        static_cast<Orvex::ManagedArray*>(Orvex::ManagedHeap::NewArray(ManagedClassOf<Keyframe>(), 3));
    // Keyframes are values laid out inline in the array, so the address of the first one serves as
    // a plain array of three.
    auto* key = static_cast<Keyframe*>(Orvex::ManagedArrayElementAddress(keys, 0, sizeof(Keyframe)));
    // The times are given as 2, 0, 1. The right value at each key therefore depends on the curve
    // sorting them.
    key[0] = Keyframe(2, 20, 0, 0);
    key[1] = Keyframe(0, 0, 0, 0);
    key[2] = Keyframe(1, 10, 0, 0);
    const AnimationCurve curve = AnimationCurve::New(keys);
    EXPECT_EQ(curve.Evaluate(0), 0.0f);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_EQ(curve.Evaluate(2), 20.0f);
    EXPECT_EQ(curve.Evaluate(5), 20.0f) << "held after the last key";
    // The line runs from (0, 0) to (2, 1), so halfway, at 1, it is 0.5. Before the first key its
    // value is held at 0.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_EQ(line.Evaluate(1), 0.5f);
    EXPECT_EQ(line.Evaluate(-1), 0.0f);
    // Each owns its engine curve until its finalizer releases it.
    const Orvex::ManagedMethod* finalize = ManagedClassOf<AnimationCurve>()->FindMethod("Finalize", 0, 0);
    ASSERT_NE(finalize, nullptr);
    for (Orvex::ManagedObject* owner :
         {static_cast<Orvex::ManagedObject*>(curve), static_cast<Orvex::ManagedObject*>(line)}) {
        Orvex::ManagedObject* exception = nullptr;
        // The finalizer is run by hand and must clear the pointer as well as release the curve:
        // the collector may still run it on the same object, which must then find nothing to
        // release.
        finalize->Invoke(owner, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(static_cast<Orvex::NativePointerLayout*>(owner)->m_Ptr, nullptr);
    }
    // NewObject allocates without running a constructor, so this curve is a valid managed object
    // whose native pointer is null. The exception has to come from that inner pointer, not from an
    // empty handle.
    EXPECT_EQ(RaisedBy([] {
                  AnimationCurve(static_cast<Orvex::AnimationCurveLayout*>(
                                     Orvex::ManagedHeap::NewObject(ManagedClassOf<AnimationCurve>())))
                      .Evaluate(0);
              }),
              "NullReferenceException");
}

TEST(EngineApi, AFiltersMeshIsItsOwnCopyMadeOnce) {
    KitScene scene;
    scene.AddObject("Road", {"Counter"});
    const MeshFilter filter = GameObject::Find("Road").AddComponent<MeshFilter>();
    ASSERT_TRUE(filter);
    const Mesh shared = Mesh::New();
    shared.name("Track");
    // The positions stay zeroed, as only their number matters: the copy must report three vertices
    // too.
    auto* vertices = Orvex::ManagedHeap::NewArray(ManagedClassFor<Orvex::Vector3Layout>(), 3);
    shared.vertices(vertices);
    filter.mesh(shared);
    EXPECT_EQ(filter.sharedMesh(), shared);
    // Reading the mesh copies it and leaves the copy in the filter, as a renderer does with its
    // material, but the name gains " Instance" without brackets.
    const Mesh own = filter.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(own.name()), "Track Instance");
    EXPECT_EQ(own.vertexCount(), 3);
    EXPECT_EQ(filter.mesh(), own) << "made once";
    EXPECT_EQ(filter.sharedMesh(), own);
    Object::DestroyImmediate(own);
    Object::DestroyImmediate(shared);
}

TEST(EngineApi, ASkinFindsItsBuiltinAndCustomStylesWhateverTheCase) {
    KitScene scene;
    const GUISkin skin = ScriptableObject::CreateInstance<GUISkin>();
    ASSERT_TRUE(skin);
    // Layout pointers are compared, so the lookup must return the very style the property holds,
    // not an equal one.
    EXPECT_EQ(skin.FindStyle("BOX").GetLayout(), skin.box().GetLayout());
    EXPECT_EQ(skin.FindStyle("scrollView").GetLayout(), skin.scrollView().GetLayout());
    const GUIStyle button = GUIStyle::New();
    // The lookups above have already run, so a replaced built-in style must show in later ones. It
    // is found as "Button" although the style itself was given no name.
    skin.button(button);
    EXPECT_EQ(skin.FindStyle("Button").GetLayout(), button.GetLayout()) << "a set style is found at once";

    const GUIStyle custom = GUIStyle::New();
    // A custom style, unlike a built-in one, is found by the name it carries.
    custom.name("Glow");
    auto* customs = Orvex::ManagedHeap::NewArray(ManagedClassOf<GUIStyle>(), 1);
    *static_cast<Orvex::ManagedObject**>(Orvex::ManagedArrayElementAddress(customs, 0, sizeof(void*))) =
        custom.ToManagedObject();
    skin.customStyles(customs);
    EXPECT_EQ(skin.customStyles(), customs);
    EXPECT_EQ(skin.FindStyle("GLOW").GetLayout(), custom.GetLayout());
    EXPECT_FALSE(skin.FindStyle("Missing"));
    // A new skin has its settings from the start, while its font is null until one is set.
    EXPECT_TRUE(skin.settings());
    EXPECT_FALSE(skin.font());
    Object::DestroyImmediate(skin);
    // The styles' native records go with their finalizers.
    Orvex::ManagedHeap::FinalizeAll();
}

} // namespace
} // namespace EngineApiTests
} // namespace Game::KitTests
