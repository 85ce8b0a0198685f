// Assets/startup/Tests/DownloadProgressScreenTests.cpp
// The download progress panel on widget components: its bars and texts as the start-up reports
// to it, the list view's steps, and its closing under the kit's stepped clock.
#include "Assets/data/DataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using OrvexEngine::ScriptBehaviour;

// The start-up's assemblies, once for the program: a class defined a second time, in another
// image, leaves the components of the first definition unfound by their type. The test bed's
// classes hold the server link's.
class ScreenEnvironment : public Orvex::EngineSceneEnvironment {
public:
    // The base set-up comes first because registering an assembly needs the domain it makes. The
    // server link's scripts go in before the start-up's, whose test bed classes hold them.
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
    }
    // The program's end: every finalizer runs once before the leak check, those of what outlives a
    // case (the master event, the shared error style) too.
    void TearDown() override {
        // Finalizers run while the engine environment is still up, so the base tear-down has to
        // come after them.
        Orvex::ManagedHeap::FinalizeAll();
        EngineSceneEnvironment::TearDown();
    }
};

// The initializer is what matters: it hands the environment to GoogleTest before the tests run.
// GoogleTest then owns and deletes it, so nothing here may free it.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new ScreenEnvironment);

std::string TextOf(const UILabel* label) { return Orvex::ManagedStringToUTF8(label->text); }

// Takes an untyped pointer so that the panel, a slider, a label or a dialog can be passed alike.
// The cast is not checked: the pointer must be to a component that starts with the script
// behaviour layout.
OrvexEngine::GameObject ObjectOf(void* layout) {
    return ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout)).gameObject();
}

// The panel with every widget on an object of its own.
class ProgressScreen : public testing::Test {
protected:
    // Fills the references by hand, before a test calls into the panel. Two of them are game
    // objects and not components, so they get an object with a slider on it merely to have
    // something to switch on and off.
    ProgressScreen() {
        m_Panel = reinterpret_cast<DownloadProgressManager*>(m_Scene.AddObject("DownloadProgress", {"DownloadProgressManager"}));
        m_Panel->m_goDownLoadingProgress = ObjectOf(Widget("Loading", "UISlider"));
        m_Panel->m_sldProgressBar = Slider("ProgressBar");
        m_Panel->m_sldAssetBundleCntProgress = Slider("BundleCount");
        m_Panel->m_lbAssetCnt = Label("BundleCountText");
        m_Panel->selfGO = ObjectOf(Widget("ListView", "UISlider"));
        m_Panel->currentLabel = Label("Current");
        m_Panel->totalLabel = Label("Total");
        m_Panel->currentProgress = Slider("CurrentBar");
        m_Panel->totalProgress = Slider("TotalBar");
        m_Panel->dialog = reinterpret_cast<InitialDialogController*>(m_Scene.AddObject("Dialog", {"InitialDialogController"}));
    }

    // The cast relies on the class name given to Widget, so the type and the name must be changed
    // together.
    UISlider* Slider(const char* name) { return reinterpret_cast<UISlider*>(Widget(name, "UISlider")); }
    UILabel* Label(const char* name) { return reinterpret_cast<UILabel*>(Widget(name, "UILabel")); }
    // Names the UI assembly explicitly, while the panel and the dialog above leave the assembly
    // out and are found in the start-up's.
    Orvex::ScriptBehaviourLayout* Widget(const char* name, const char* className) {
        return m_Scene.AddObject(name, {className}, "", kUIAssemblyName);
    }

    // Sets the three fields that the list view steps by, which must agree with one another. With
    // three names the length is 3 and each finished file is worth 1/3 of the total bar. The list
    // needs at least one name, as the share is one divided by the count.
    void SetList(std::initializer_list<const char*> names) {
        Orvex::ManagedArray* list = Orvex::ManagedHeap::NewArray(Orvex::GetCoreClass(Orvex::kCoreString), int32_t(names.size()));
        size_t i = 0;
        for (const char* name : names)
            *static_cast<Orvex::ManagedString**>(Orvex::ManagedArrayElementAddress(list, i++, sizeof(void*))) =
                OrvexEngine::String(name);
        m_Panel->downloadList = static_cast<ArrayOf<Orvex::ManagedString*>*>(list);
        m_Panel->totalLength = int32_t(names.size());
        m_Panel->totalPerGauge = 1.0f / float(names.size());
    }

    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName, kDataAssemblyName}};
    DownloadProgressManager* m_Panel = nullptr;
};

TEST_F(ProgressScreen, BarsAndCounterShowWhatTheStartUpReports) {
    // Switched off beforehand, so the check for an active bar proves that the report itself turns
    // it on.
    ObjectOf(m_Panel->m_sldAssetBundleCntProgress).SetActive(false);
    m_Panel->ShowAssetBundleCntProgress(3, 12);
    EXPECT_TRUE(ObjectOf(m_Panel->m_sldAssetBundleCntProgress).activeSelf());
    EXPECT_FLOAT_EQ(m_Panel->m_sldAssetBundleCntProgress->get_value(), 0.25f);
    EXPECT_EQ(TextOf(m_Panel->m_lbAssetCnt), "3/12");
    // Nothing to fetch shows an empty bar instead of dividing by zero.
    m_Panel->ShowAssetBundleCntProgress(0, 0);
    EXPECT_EQ(m_Panel->m_sldAssetBundleCntProgress->get_value(), 0.0f);
    EXPECT_EQ(TextOf(m_Panel->m_lbAssetCnt), "0/0");

    m_Panel->m_goDownLoadingProgress.SetActive(false);
    m_Panel->ShowInitialLoadingProgress(1.5f);
    EXPECT_TRUE(m_Panel->m_goDownLoadingProgress.activeSelf());
    EXPECT_EQ(m_Panel->m_sldProgressBar->get_value(), 1.0f) << "the slider clamps";
    // Moves the bar away from the full value left by the clamp. The 1.0 read after the stop must
    // then come from the stop, which fills the bar and hides its object.
    m_Panel->ShowInitialLoadingProgress(0.4f);
    m_Panel->StopShowInitialLoadingTips();
    EXPECT_FALSE(m_Panel->m_goDownLoadingProgress.activeSelf());
    EXPECT_EQ(m_Panel->m_sldProgressBar->get_value(), 1.0f);
}

TEST_F(ProgressScreen, TheListViewStepsThroughItsNames) {
    SetList({"a.dat", "b.dat", "c.dat"});
    m_Panel->selfGO.SetActive(false);
    // The first name counts as number one before anything has finished, hence "Total (1/3)". The
    // same call shows the list and hides the dialog.
    m_Panel->LabelSetFirst();
    EXPECT_EQ(TextOf(m_Panel->currentLabel), "a.dat");
    EXPECT_EQ(TextOf(m_Panel->totalLabel), "Total (1/3)");
    EXPECT_TRUE(m_Panel->selfGO.activeSelf());
    EXPECT_FALSE(ObjectOf(m_Panel->dialog).activeSelf());

    // The argument is the zero-based index of the file that has just finished. Index 0 moves the
    // name on to "b.dat" and fills 1/3 of the bar, while the text still says 1 of 3. Index 2 is
    // the last of three, so both texts turn to "Completed" and the bar is full.
    struct Step { int32_t finished; const char* current; const char* total; float bar; };
    const Step steps[] = {{0, "b.dat", "Total (1/3)", 1.0f / 3}, {1, "c.dat", "Total (2/3)", 2.0f / 3},
                          {2, "Completed", "Completed", 1.0f}};
    for (const Step& step : steps) {
        m_Panel->UpdateTotalProgress(step.finished);
        EXPECT_EQ(TextOf(m_Panel->currentLabel), step.current) << step.finished;
        EXPECT_EQ(TextOf(m_Panel->totalLabel), step.total) << step.finished;
        EXPECT_FLOAT_EQ(m_Panel->totalProgress->get_value(), step.bar) << step.finished;
    }
    EXPECT_EQ(m_Panel->currentProgress->get_value(), 1.0f);
}

TEST_F(ProgressScreen, TheSimulatedProgressFinishesOnceStoppedAndThePanelCloses) {
    StartCoroutine<&DownloadProgressManager::ShowFakeDownLoaidngProgress>(*m_Panel);
    m_Scene.RunFrames(50); // a second of crawling
    EXPECT_TRUE(m_Panel->m_goDownLoadingProgress.activeSelf());
    // The simulated bar barely moves by itself, so the full bar checked at the end cannot be the
    // result of its crawling that far.
    EXPECT_LT(m_Panel->m_sldProgressBar->get_value(), 0.001f);
    StartCoroutine<&DownloadProgressManager::StopShowFakeDownLoadingTips>(*m_Panel);
    // A frame lasts 0.02 s here, as 50 of them make the second above. These 20 frames cover 0.4 s,
    // short of the 0.5 s wait, and the next 20 bring it to 0.8 s, past the wait. A different clock
    // step would need other counts.
    m_Scene.RunFrames(20);
    EXPECT_TRUE(ObjectOf(m_Panel).activeSelf()) << "0.5 s after the next frame, not before";
    m_Scene.RunFrames(20);
    EXPECT_EQ(m_Panel->m_sldProgressBar->get_value(), 1.0f);
    EXPECT_FALSE(m_Panel->m_goDownLoadingProgress.activeSelf());
    EXPECT_FALSE(ObjectOf(m_Panel).activeSelf());
}

} // namespace
} // namespace Game
