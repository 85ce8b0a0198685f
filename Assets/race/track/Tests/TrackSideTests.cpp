// The track's behaviours as components of a kit scene under the stepped clock, called directly
// where nothing in the race calls them.
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/track/AlphaAnimation.h"
#include "Assets/race/track/AnimationEvent.h"
#include "Assets/race/track/AnimatorEvent.h"
#include "Assets/race/track/AudioEvent.h"
#include "Assets/race/track/ChangeFieldOfView.h"
#include "Assets/race/track/ColorInterp.h"
#include "Assets/race/track/GizmoNavPaths.h"
#include "Assets/race/track/ReplayHandler.h"
#include "Assets/race/track/ReverseOffset.h"
#include "Assets/race/track/RotateGift.h"
#include "Assets/race/track/Rotation.h"
#include "Assets/race/track/TextureAnimator.h"
#include "Assets/race/track/TextureScroller.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race/track/TropicalTrackWaterAnimator.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game {
namespace {

// Registers the net, startup and track scripts once for the whole run, so that the tests can add
// these components to their scenes.
class TrackScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceTrackScripts();
    }
};

// GoogleTest sets environments up in the order they were added, so the engine's scene environment
// is ready before the scripts are registered. It also takes ownership of both objects, which is
// why nothing here deletes them.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new TrackScriptsEnvironment);

// Answers as the race manager with one RaceData that the test also holds. Both share the object,
// so a change to a field such as isReverseTrack is seen by the next behaviour that asks.
class HeldRace : public IRaceManager {
public:
    std::shared_ptr<RaceData> race = std::make_shared<RaceData>(1);
    std::shared_ptr<RaceData> raceData() override { return race; }
};

// The element class is taken from T, so the untyped array the heap returns really holds T entries
// and the cast to ArrayOf<T> matches it.
template <typename T>
ArrayOf<T>* NewArray(int32_t length) {
    return reinterpret_cast<ArrayOf<T>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), length));
}

class TrackSideTest : public testing::Test {
public:
    TrackSideTest() {
        // The constructor runs for every test while the tag table is shared between them, so the
        // tag is added only when the lookup gives a negative number.
        if (Orvex::TagManager::StringToTag("Car") < 0)
            Orvex::TagManager::RegisterDefaultTag(Orvex::TagManager::kFirstUserTag, "Car");
        Orvex::InstallModuleInterface<IRaceManager>(&m_Race);
    }
    ~TrackSideTest() override {
        // The destructor's body runs before the members are destroyed, so the registry lets go of
        // m_Race while it still exists. Left installed, the pointer would dangle into the next
        // test.
        Orvex::InstallModuleInterface<IRaceManager>(nullptr);
        // The clips were produced directly and not as components of a scene object, so the fixture
        // keeps them in m_Clips and destroys them itself.
        for (Orvex::AnimationClip* clip : m_Clips)
            Orvex::DestroySingleObject(clip);
    }

    // Legacy animations on new objects, each with a default clip of its own.
    ArrayOf<OrvexEngine::Animation>* AnimatedEntries(int32_t count) {
        auto* entries = NewArray<OrvexEngine::Animation>(count);
        for (OrvexEngine::Animation& entry : *entries) {
            entry = OrvexEngine::GameObject("Animated").AddComponent<OrvexEngine::Animation>();
            auto* clip = static_cast<Orvex::AnimationClip*>(Orvex::Object::Produce(
                Orvex::AnimationClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
            clip->SetName("Idle");
            clip->OnLoaded(0);
            m_Clips.push_back(clip);
            // The clip is set on the native component behind the script's handle. It goes in
            // twice, as the default clip and as an entry of the clip list, and both refer to it by
            // instance id.
            auto& native = *static_cast<Orvex::Animation*>(entry.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
            native.m_Animation = Orvex::PPtr<Orvex::AnimationClip>(clip->GetInstanceID());
            native.m_Animations.push_back(native.m_Animation);
        }
        return entries;
    }
    // The indices of the animations or sound sources that play.
    template <typename Entry>
    static std::vector<int32_t> Playing(ArrayOf<Entry>* entries) {
        // The result holds positions in ascending order, so it can be compared directly with the
        // bits of a mask: 0b110 corresponds to {1, 2}.
        std::vector<int32_t> playing;
        int32_t index = 0;
        for (const Entry entry : *entries) {
            if (entry.isPlaying())
                playing.push_back(index);
            ++index;
        }
        return playing;
    }

    // Sound sources on new objects, each with the tone, none playing.
    static ArrayOf<OrvexEngine::AudioSource>* Speakers(int32_t count, LoopbackAudio& audio) {
        auto* entries = NewArray<OrvexEngine::AudioSource>(count);
        const OrvexEngine::AudioClip tone(audio.Tone());
        for (OrvexEngine::AudioSource& entry : *entries) {
            entry = OrvexEngine::GameObject("Speaker").AddComponent<OrvexEngine::AudioSource>();
            entry.clip(tone);
            // Looping keeps a started source playing until it is stopped, so isPlaying reflects
            // the events under test and not the length of the tone.
            entry.loop(true);
        }
        return entries;
    }
    GameSettings& Settings() {
        // The local GameObject is only a handle. The object and its component stay in the scene
        // after the return, so the reference remains usable for the rest of the test.
        OrvexEngine::GameObject object("GameSettings");
        return *object.AddComponent<GameSettings>();
    }

    // Members are destroyed in reverse order, so the animator controller and the scene go before
    // the race that the scene's behaviours may have asked for.
    HeldRace m_Race;
    std::vector<Orvex::AnimationClip*> m_Clips;
    KitScene m_Scene{kRaceTrackAssemblyName,
                     "",
                     {kKitAssemblyName, kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName, kGarageAssemblyName,
                      kRaceHudAssemblyName, kRaceCarAssemblyName, kRaceDriversAssemblyName, kRaceControlAssemblyName}};
    // The name given here is the state that the animator check in the clip event test looks for.
    KitTests::TwoStateController m_Animators{"QuickFadeIn"};
};

TEST_F(TrackSideTest, ClipEventsSelectTheirEntriesByBitAndSoundsAreHeardAtThePlayersVolume) {
    GameSettings& settings = Settings();
    settings.user_settings_SoundVolume = 0.4f;
    LoopbackAudio loopback;
    OrvexEngine::GameObject object("Clips");
    auto* audio = object.AddComponent<AudioEvent>();
    // Thirty-two sources are one more than a mask can select, which puts entry 31 just past the
    // limit.
    audio->audioSource = Speakers(32, loopback);
    const std::vector<int32_t> none;
    std::vector<int32_t> all;
    for (int32_t i = 0; i < 32; ++i)
        all.push_back(i);

    OrvexEngine::AudioSource* speakers = audio->audioSource->begin();
    // Starting treats a mask of 0 as every entry, so even entry 31 plays here, although no bit can
    // reach it. Stopping has no such rule, as the next call shows.
    audio->StartSounds(0);
    EXPECT_EQ(Playing(audio->audioSource), all);
    EXPECT_EQ(speakers[31].volume(), 0.4f);
    audio->StopSounds(0);
    EXPECT_EQ(Playing(audio->audioSource), all) << "a mask of 0 stops none";
    // All 32 bits are set, yet only entries 0 to 30 stop.
    audio->StopSounds(~0);
    EXPECT_EQ(Playing(audio->audioSource), (std::vector<int32_t>{31})) << "bit 31 never selects";
    // Neither a mask of 0 nor bit 31 can stop this source, so the test stops it directly to begin
    // the next check in silence.
    speakers[31].Stop();
    // INT32_MIN has bit 31 alone set. It is not 0, so the rule for every entry does not apply
    // either, and nothing starts.
    audio->StartSounds(INT32_MIN);
    EXPECT_EQ(Playing(audio->audioSource), none) << "bit 31 never selects";

    // One full-scale tone at the player's volume: its level on the mix.
    audio->StartSounds(0b100);
    EXPECT_EQ(Playing(audio->audioSource), (std::vector<int32_t>{2}));
    // The root mean square of a sine is its peak divided by the square root of 2, so a peak of 0.4
    // gives about 0.283. The check allows one percent, and it needs exactly one source playing,
    // since a second would raise the level.
    const double expected = 0.4 / std::sqrt(2.0);
    EXPECT_NEAR(loopback.Level(), expected, expected * 0.01);
    audio->StopSounds(0b100);
    EXPECT_LT(loopback.Level(), 1e-6);

    auto* animations = object.AddComponent<AnimationEvent>();
    animations->animationList = AnimatedEntries(3);
    // Bits 1 and 2 start entries 1 and 2. The later stop with 0b10 takes away entry 1 alone and
    // leaves {2}.
    animations->StartAnimations(0b110);
    EXPECT_EQ(Playing(animations->animationList), (std::vector<int32_t>{1, 2}));
    animations->StopAnimations(0);
    EXPECT_EQ(Playing(animations->animationList), (std::vector<int32_t>{1, 2})) << "a mask of 0 selects none";
    animations->StopAnimations(0b10);
    EXPECT_EQ(Playing(animations->animationList), (std::vector<int32_t>{2}));

    auto* animators = object.AddComponent<AnimatorEvent>();
    animators->animatorList = NewArray<OrvexEngine::Animator>(2);
    for (OrvexEngine::Animator& entry : *animators->animatorList)
        entry = m_Animators.NewAnimator();
    animators->StartAnimatiors(0b10);
    std::vector<bool> fadingIn;
    for (const OrvexEngine::Animator entry : *animators->animatorList) {
        // The animator is advanced by hand by a tenth of a second, so the started one enters its
        // state without a scene frame. Entry 0 is advanced equally and must not be in that state.
        entry.Update(0.1f);
        fadingIn.push_back(entry.GetCurrentAnimatorStateInfo(0).IsName("QuickFadeIn"));
    }
    EXPECT_EQ(fadingIn, (std::vector<bool>{false, true}));
    animators->StopAnimatiors(0b11);
}

TEST_F(TrackSideTest, AFinishedClipRunsItsFinishList) {
    OrvexEngine::GameObject object("Clip");
    auto* clip = object.AddComponent<AnimationEvent>();
    auto* fade = object.AddComponent<ColorInterp>();
    // The flag has to be set at the start; otherwise the final check would pass even if the finish
    // list never ran.
    ASSERT_TRUE(fade->haltTrigger);
    // The delegate names its method by string, so this also checks that allowTrigger can be found
    // on the component by that name.
    EventDelegate::Add(clip->OnFinish, OrvexEngine::ScriptBehaviour(fade), "allowTrigger");
    clip->OnAnimatinFinished();
    EXPECT_FALSE(fade->haltTrigger);
}

TEST_F(TrackSideTest, TheReplayRigMovesItsTrackerAndGivesTheMainCameraTheZonesView) {
    OrvexEngine::GameObject mainObject("Main");
    const OrvexEngine::Camera main = mainObject.AddComponent<OrvexEngine::Camera>();
    auto* cameras = NewArray<OrvexEngine::Camera>(2);
    auto* zones = NewArray<OrvexEngine::Collider>(2);
    // Each rig gets its own field of view, and below its own x position of 10 or 20, so the values
    // that reach the main camera tell which zone was matched.
    const float views[] = {20.0f, 35.0f};
    for (int32_t i = 0; i < 2; ++i) {
        OrvexEngine::GameObject rig("Rig");
        rig.transform().position(OrvexEngine::Vector3{10.0f * static_cast<float>(i + 1), 5, 0});
        cameras->begin()[i] = rig.AddComponent<OrvexEngine::Camera>();
        cameras->begin()[i].fieldOfView(views[i]);
        zones->begin()[i] = OrvexEngine::GameObject("Zone").AddComponent<OrvexEngine::BoxCollider>();
    }
    OrvexEngine::GameObject car("Car");
    car.transform().position(OrvexEngine::Vector3{3, 0, 4});
    const OrvexEngine::Collider tracker = OrvexEngine::GameObject("Tracker").AddComponent<OrvexEngine::BoxCollider>();

    OrvexEngine::GameObject object("Replay");
    auto* replay = object.AddComponent<ReplayHandler>();
    replay->replayCamera = cameras;
    replay->replayCameraTrigger = zones;
    replay->replayTracker = tracker;
    replay->mainCamera = main;
    // Awake is called directly now that the arrays are filled, because it can disable only the
    // cameras it finds in them.
    replay->Awake();
    EXPECT_FALSE(cameras->begin()[0].enabled());
    EXPECT_FALSE(cameras->begin()[1].enabled());

    replay->trackThisCar(car.transform());
    replay->FixedUpdate();
    // The car already stands at (3, 0, 4), so a tracker still at the origin shows that a tracked
    // car alone does not move it.
    EXPECT_EQ(tracker.transform().position(), OrvexEngine::Vector3(0, 0, 0)) << "not active yet";
    replay->activate();
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(cameras->begin()[0].enabled());
    replay->FixedUpdate();
    EXPECT_EQ(tracker.transform().position(), OrvexEngine::Vector3(3, 0, 4));

    // Zone 1 is paired with the rig at x = 10 * (1 + 1) = 20, whose field of view is 35.
    replay->trackerHitTrigger(zones->begin()[1]);
    EXPECT_EQ(main.transform().position(), OrvexEngine::Vector3(20, 5, 0));
    EXPECT_EQ(main.fieldOfView(), 35.0f);
    replay->deactivate();
    // The car moves away after the rig is switched off, so the tracker must keep (3, 0, 4), the
    // last position it copied.
    car.transform().position(OrvexEngine::Vector3{9, 9, 9});
    replay->FixedUpdate();
    EXPECT_EQ(tracker.transform().position(), OrvexEngine::Vector3(3, 0, 4));
}

TEST_F(TrackSideTest, AWideScreensCameraTakesAFieldOfViewOf39AndTheComponentGoes) {
    struct Case {
        float aspect, fieldOfView;
    };
    GameSettings& settings = Settings();
    // Both cameras start at 60. An aspect of 4:3, about 1.33, leaves that value alone, while 16:9,
    // about 1.78, changes it to 39; the component must be gone after two frames in either case.
    for (const Case c : {Case{4.0f / 3.0f, 60.0f}, Case{16.0f / 9.0f, 39.0f}}) {
        settings.m_screenAspect = c.aspect;
        OrvexEngine::GameObject object("Camera");
        const OrvexEngine::Camera camera = object.AddComponent<OrvexEngine::Camera>();
        camera.fieldOfView(60.0f);
        object.AddComponent<ChangeFieldOfView>();
        m_Scene.RunFrames(2);
        EXPECT_EQ(camera.fieldOfView(), c.fieldOfView) << c.aspect;
        EXPECT_EQ(object.GetComponent<ChangeFieldOfView>(), nullptr) << c.aspect;
    }
}

TEST_F(TrackSideTest, AReverseOffsetTurnsItsObjectOnceForEachOfReverseAndOverride) {
    struct Case {
        bool reverse, testOverride;
        float turn;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 30}, Case{false, true, 30}, Case{true, true, 60}}) {
        // The direction is set before the object is activated, because ReverseOffset reads it
        // once, in Awake.
        m_Race.race->isReverseTrack = c.reverse;
        OrvexEngine::GameObject object("Sign");
        // Awake waits while the object is inactive, which gives the test time to set yOffset and
        // testOverride. On an active object it would run inside AddComponent and see neither.
        object.SetActive(false);
        auto* offset = object.AddComponent<ReverseOffset>();
        offset->yOffset = 30.0f;
        offset->testOverride = c.testOverride;
        object.SetActive(true);
        // The angle is compared with a tolerance because Euler angles that pass through a stored
        // rotation need not come back bit for bit.
        EXPECT_NEAR(object.transform().localEulerAngles().y, c.turn, 1e-4f) << c.reverse << c.testOverride;
    }
}

TEST_F(TrackSideTest, AScrollerStepsItsStripOneColumnASecond) {
    OrvexEngine::GameObject object("Strip");
    auto* scroller = object.AddComponent<TextureScroller>();
    m_Scene.RunFrames(2);
    EXPECT_EQ(scroller->_scale, 0.25f);
    // Fifty frames of 0.02 s make one second, and each second adds the scale of 0.25, so the
    // fourth step reaches 1 and wraps to 0. Quarters are exact in binary, which allows the
    // equality checks.
    for (const float offset : {0.25f, 0.5f, 0.75f, 0.0f}) {
        m_Scene.RunFrames(50);
        EXPECT_EQ(scroller->_offset.x, offset);
    }
}

TEST_F(TrackSideTest, ATextureAnimatorShowsAtMostOneFrameAnUpdate) {
    OrvexEngine::GameObject object("Flag");
    auto* animator = object.AddComponent<TextureAnimator>();
    // The four pictures are left unset because the test follows only the index.
    animator->frames = NewArray<OrvexEngine::Texture2D>(4);
    // Frames of 0.02 s owe four pictures of 0.005 s each; one comes an update.
    animator->frameDelay = 0.005f;
    m_Scene.RunFrames(2);
    std::vector<int32_t> shown;
    for (int32_t frame = 0; frame < 4; ++frame) {
        m_Scene.RunFrame();
        shown.push_back(animator->_index);
    }
    // The picture reached after the first two frames is not fixed, so the sequence is checked
    // relative to the first one seen. Four steps in one update would bring the index round to the
    // same value each time and fail the check.
    const int32_t first = shown.front();
    EXPECT_EQ(shown, (std::vector<int32_t>{first, (first + 1) % 4, (first + 2) % 4, (first + 3) % 4}));
}

TEST_F(TrackSideTest, TheFadingZoneFadesForThePlayersCarOnlyAndRestoresItsShaderWhenOpaque) {
    const UITests::UITestShader shader;
    OrvexEngine::GameObject scenery("Tree");
    const OrvexEngine::Material material = OrvexEngine::Material::New(shader.GetShader());
    material.color(Orvex::ColorLayout{1, 1, 1, 1});
    scenery.AddComponent<OrvexEngine::MeshRenderer>().material(material);

    OrvexEngine::GameObject zone("Zone");
    auto* fade = zone.AddComponent<ColorInterp>();
    fade->targetObject = scenery;
    // A new ColorInterp starts with haltTrigger set, as the finish list test asserts, so it is
    // cleared here before the zone is tried.
    fade->haltTrigger = false;
    // The collider sits on a child while the car's logic and id are on the parent, so the zone has
    // to find the car from below. Each call builds a new car, so the later enter and exit come
    // from two objects that share id 0.
    const auto carCollider = [](int32_t carId) {
        OrvexEngine::GameObject car("Car");
        car.AddComponent<CarBaseLogic>()->carId = carId;
        OrvexEngine::GameObject body("LogicCollider");
        body.transform().parent(car.transform());
        return OrvexEngine::Collider(body.AddComponent<OrvexEngine::BoxCollider>());
    };
    // The alpha is read through the renderer each time, because the material it hands out is its
    // own copy and not the one created above. That is also why both are destroyed at the end.
    const auto alpha = [&] { return scenery.renderer().material().color().a; };

    fade->OnTriggerEnter(carCollider(2));
    m_Scene.RunFrames(60);
    EXPECT_EQ(alpha(), 1.0f) << "a computer car fades nothing";

    fade->OnTriggerEnter(carCollider(0));
    // Sixty frames last 1.2 s, which must be enough for the whole fade from 1 to 0.3, and later
    // for the way back.
    m_Scene.RunFrames(60);
    EXPECT_FLOAT_EQ(alpha(), 0.3f);
    fade->OnTriggerExit(carCollider(0));
    m_Scene.RunFrames(60);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(scenery.renderer().material().shader(), fade->_shaderDefault);
    OrvexEngine::Object::DestroyImmediate(scenery.renderer().material());
    OrvexEngine::Object::DestroyImmediate(material);
}

TEST_F(TrackSideTest, AClipsAlphaReachesTheMaterialTheTintOrTheWidget) {
    const UITests::UITestShader shader;
    OrvexEngine::GameObject lit("Lit");
    const OrvexEngine::Material material = OrvexEngine::Material::New(shader.GetShader());
    // The material's colour and its tint have different green values, 0.5 and 1. Finding both
    // unchanged at the end shows that only alpha was written and that neither colour was copied
    // over the other.
    material.color(Orvex::ColorLayout{1, 0.5f, 0, 1});
    material.SetColor("_TintColor", Orvex::ColorLayout{0, 1, 0, 1});
    lit.AddComponent<OrvexEngine::MeshRenderer>().material(material);
    OrvexEngine::GameObject widget("Widget");
    UISprite* sprite = widget.AddComponent<UISprite>();

    OrvexEngine::GameObject clips("Clips");
    auto* plain = clips.AddComponent<AlphaAnimation>();
    plain->obj = lit;
    auto* onWidget = clips.AddComponent<AlphaAnimation>();
    onWidget->obj = widget;
    // Its Start reads the target in the next frame.
    auto* tint = reinterpret_cast<AlphaAnimationTintColor*>(m_Scene.AddObject("Tinted", {"AlphaAnimationTintColor"}));
    tint->obj = lit;
    m_Scene.RunFrame();
    // The values change only after a frame has passed, so each component has started and found its
    // target before the frame that applies 0.25.
    plain->alphaValue = onWidget->alphaValue = tint->alphaValue = 0.25f;
    m_Scene.RunFrame();

    const OrvexEngine::Material own = lit.renderer().material();
    EXPECT_EQ(own.color().a, 0.25f);
    EXPECT_EQ(own.color().g, 0.5f);
    EXPECT_EQ(own.GetColor("_TintColor").a, 0.25f);
    EXPECT_EQ(own.GetColor("_TintColor").g, 1.0f);
    EXPECT_EQ(sprite->color.a, 0.25f);
    OrvexEngine::Object::DestroyImmediate(own);
    OrvexEngine::Object::DestroyImmediate(material);
}

TEST_F(TrackSideTest, SceneryTurnsAndWaterDriftsWithTheClock) {
    OrvexEngine::GameObject wheel("Wheel");
    auto* rotation = wheel.AddComponent<Rotation>();
    OrvexEngine::GameObject gift("Gift");
    auto* spin = gift.AddComponent<RotateGift>();
    spin->rotSpeed = 20.0f;
    const UITests::UITestShader shader;
    OrvexEngine::GameObject water("Water");
    const OrvexEngine::Material material = OrvexEngine::Material::New(shader.GetShader());
    water.AddComponent<OrvexEngine::MeshRenderer>().material(material);
    auto* drift = water.AddComponent<TropicalTrackWaterAnimator>();
    drift->flip = true;
    // Fifty frames of 0.02 s make one second, so the wheel at its default speed of 10 turns 10
    // degrees and the gift, set to 20, turns 20.
    m_Scene.RunFrames(50);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(gift.transform().eulerAngles().y, 20.0f, 1e-3f);
    // The water's offset is compared with the clock's total time and not with the one second run
    // here. The check that follows rules out a match of two zeros.
    EXPECT_NEAR(drift->offset, OrvexEngine::Time::time() * 0.01f, 1e-6f);
    EXPECT_GT(drift->offset, 0.0f);
    EXPECT_NEAR(rotation->_rot.y, 10.0f, 1e-3f);
    OrvexEngine::Object::DestroyImmediate(water.renderer().material());
    OrvexEngine::Object::DestroyImmediate(material);
}

TEST_F(TrackSideTest, TheNavigationPathMarkerDrawsTheSlowLineForAMissingFastOne) {
    // Only slow points exist, so the fast list has nothing of its own and must end up equal to the
    // slow one, with a total of three points.
    for (const char* name : {"SlowLine_00", "SlowLine_01", "SlowLine_02"})
        OrvexEngine::GameObject point(name);
    OrvexEngine::GameObject object("Paths");
    auto* paths = object.AddComponent<GizmoNavPaths>();
    // The player draws no gizmo: the drawing calls reach nothing.
    paths->OnDrawGizmos();
    EXPECT_EQ(paths->fastWaypoints, paths->slowWaypoints);
    EXPECT_EQ(paths->totalNavPoints, 3);
}

} // namespace
} // namespace Game
