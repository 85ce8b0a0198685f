// Scripts added by GameObject.AddComponent obey their RequireComponent and DisallowMultipleComponent
// attributes: what they need is added first, engine classes and scripts alike, and a second script
// under a single-inclusion base is refused with the game object left as it was.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace ScriptComponentPlannerTests {
namespace {

// Builds a small managed assembly in memory, with script classes and attributes made for these
// tests, and adds its scripts to a game object through the managed AddComponent. The tests then
// compare the native component list and the log with what they expect. DefinePlannerImage
// describes the classes; the fixture registers it once and loads the assemblies anew for each
// test. Classes are found by name through the domain, so the image has to be registered before its
// scripts can be looked up.
constexpr const char* kPlannerImage = "PlannerScripts.dll";

ManagedClass* EngineAssemblyClass(const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
}

ManagedClass* PlannerClass(const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly(kPlannerImage)->FindClass("Game", name);
}

// Runs the managed constructor that takes one type, so the class carries a real attribute object
// holding the required type and not just a mark.
void RequireOn(ManagedClass& klass, const char* required) {
    ManagedClass* attribute = EngineAssemblyClass("RequireComponent");
    ManagedObject* object = ManagedHeap::NewObject(attribute);
    ManagedClass* requiredClass = EngineAssemblyClass(required);
    // Engine classes are tried first: Rigidbody is found there, while Helper is not and is looked
    // up in the planner image. A script named here must therefore be defined already.
    if (requiredClass == nullptr)
        requiredClass = PlannerClass(required);
    // A type object is a reference, so it is passed as it is, not by the address of a variable
    // holding it.
    void* arguments[] = {GetCoreSystemType(requiredClass)};
    ManagedObject* exception = nullptr;
    attribute->FindMethod(".ctor", 1, 0)->Invoke(object, arguments, &exception);
    EXPECT_EQ(exception, nullptr);
    klass.AddAttributeObject(object);
}

// Every planner script gets the native layout of ScriptBehaviour, also when its parent is another
// script, as with SingleChild.
ManagedClass* DefineScript(ManagedImage& image, const char* name, ManagedClass* parent,
                           uint32_t flags = kManagedTypePublic) {
    return image.DefineClass<ScriptBehaviourLayout>("Game", name, parent, flags);
}

// The order matters: a parent or a required script comes before the class that names it, as Single
// before SingleChild and Helper before NeedsHelper. NeedsHelper, Helper and Rigidbody form a
// requirement two steps deep.
void DefinePlannerImage(ManagedImage& image) {
    ManagedClass* base = EngineAssemblyClass("ScriptBehaviour");
    RequireOn(*DefineScript(image, "NeedsBody", base), "Rigidbody");
    RequireOn(*DefineScript(image, "NeedsCollider", base), "Collider");
    ManagedClass* helper = DefineScript(image, "Helper", base);
    RequireOn(*helper, "Rigidbody");
    RequireOn(*DefineScript(image, "NeedsHelper", base), "Helper");
    ManagedClass* single = DefineScript(image, "Single", base);
    // The attribute is put on Single alone. SingleChild has it only through its parent, which lets
    // the tests tell the marked base from the class being added.
    single->AddAttribute(EngineAssemblyClass("DisallowMultipleComponent"));
    DefineScript(image, "SingleChild", single);
    DefineScript(image, "Unfinished", base, kManagedTypePublic | kManagedTypeAbstract);
}

class ScriptComponentPlannerTest : public GameObjectTestScene {
protected:
    static void SetUpTestSuite() {
        // The static runs the registration once per process, even if the suite is set up again in
        // a repeated run.
        static const bool registered =
            ManagedRuntime::GetDomain()->RegisterImage("PlannerScripts", kPlannerImage, &DefinePlannerImage);
        (void)registered;
    }

    ScriptComponentPlannerTest() {
        ScriptAssemblyManager::AssemblyNameList names;
        for (const char* name : {"OrvexEngine.dll", "GameObjectTestScripts.dll", kPlannerImage})
            names.emplace_back(name);
        // The names are set before the images are loaded, as the load takes no list of its own.
        m_Scripting.SetAssemblyNames(names);
        m_Scripting.LoadAssemblyImages();
        m_GameObject = Make("Holder");
    }

    // Goes the way a script would, with the wrapper of the current m_GameObject as the instance. A
    // null result means that the component was refused.
    ManagedObject* Add(const char* script) {
        return Call(WrapperOf(m_GameObject), "AddComponent", {GetCoreSystemType(PlannerClass(script))}).value;
    }

    // Engine classes by name, scripts by their class.
    std::vector<std::string> Components() const {
        std::vector<std::string> names;
        for (size_t index = 0; index < m_GameObject->GetComponentCount(); ++index) {
            // All scripts share one native class ID, so the native class name could not tell
            // NeedsBody from Helper; their managed class is asked instead.
            if (m_GameObject->GetComponentClassIDAt(index) != ScriptBehaviour::kClassID) {
                names.emplace_back(m_GameObject->GetComponentAt(index)->GetClassName());
                continue;
            }
            ScriptingClass* klass =
                static_cast<ScriptBehaviour*>(m_GameObject->GetComponentAt(index))->GetClass();
            // A script component without a class shows up as a placeholder, which fails a
            // comparison readably instead of dereferencing null.
            names.emplace_back(klass != nullptr ? reinterpret_cast<ManagedClass*>(klass)->GetName()
                                                : "(none)");
        }
        return names;
    }

    std::vector<std::string> LoggedTexts() const {
        std::vector<std::string> texts;
        for (const LoggedEntry& entry : Logged())
            texts.push_back(entry.message);
        return texts;
    }

    // The object that Add and Components work on. A test that needs an empty one again assigns a
    // new object here.
    GameObject* m_GameObject = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ScriptComponentPlannerTest, RequiredEngineComponentsComeFirstAndOnlyWhenMissing) {
    ManagedObject* added = Add("NeedsBody");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(Components(), (Names{"Transform", "Rigidbody", "NeedsBody"}));
    // Index 2 comes after Transform and Rigidbody: the caller gets the script it asked for, not
    // the requirement added along with it.
    EXPECT_EQ(NativeOf(added), m_GameObject->GetComponentAt(2));
    // The Rigidbody is there now, and the script itself may be added again.
    ASSERT_NE(Add("NeedsBody"), nullptr);
    EXPECT_EQ(Components(), (Names{"Transform", "Rigidbody", "NeedsBody", "NeedsBody"}));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ScriptComponentPlannerTest, RequiredScriptsAreAddedBoundToTheirClassWhenTheyHaveAScriptAsset) {
    // Without an asset the required script is not known to the host and is passed over.
    ASSERT_NE(Add("NeedsHelper"), nullptr);
    EXPECT_EQ(Components(), (Names{"Transform", "NeedsHelper"}));

    // Starts over with a new object, since the first one already holds a NeedsHelper. The script
    // asset created next is what makes the outcome differ.
    m_GameObject = Make("Other");
    ASSERT_NE(ScriptAsset::CreateForClass(reinterpret_cast<ScriptingClass*>(PlannerClass("Helper"))),
              nullptr);
    ASSERT_NE(Add("NeedsHelper"), nullptr);
    // The helper's own requirement is planned before it.
    ASSERT_EQ(Components(), (Names{"Transform", "Rigidbody", "Helper", "NeedsHelper"}));
    const auto* helper = static_cast<ScriptBehaviour*>(m_GameObject->GetComponentAt(2));
    // The helper was added by the planner and not by the test, so its link to the asset found for
    // its own class is checked separately.
    EXPECT_EQ(helper->GetScript().GetInstanceID(),
              FindScriptByClass(m_Scripting.GetScripts(), helper->GetClass())->GetInstanceID());
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ScriptComponentPlannerTest, SingleInclusionRefusesASecondScriptOfTheMarkedBase) {
    struct Case {
        const char* present;
        const char* added;
        const char* message;
    };
    // In the first two cases the script present is Single itself. In the third it is only a child
    // of Single, so the message goes on to name the class that sets the limit.
    const Case cases[] = {
        {"Single", "Single",
         "Can't add 'Single' to Holder because a 'Single' is already added to the game object!"},
        {"Single", "SingleChild",
         "Can't add 'SingleChild' to Holder because a 'Single' is already added to the game object!"},
        {"SingleChild", "Single",
         "Can't add 'Single' to Holder because a 'SingleChild' is already added to the game object!\nA "
         "GameObject "
         "can only contain one 'Single' component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.present) + " then " + c.added);
        m_GameObject = Make("Holder");
        ASSERT_NE(Add(c.present), nullptr);
        // The log keeps growing over the cases, so the count is taken after the first add and must
        // rise by exactly one with the refusal.
        const size_t logged = Logged().size();
        EXPECT_EQ(Add(c.added), nullptr);
        EXPECT_EQ(Components(), (Names{"Transform", c.present}));
        ASSERT_EQ(Logged().size(), logged + 1);
        EXPECT_EQ(Logged().back().message, c.message);
        // The entry belongs to the game object, as the refused script never came to exist as a
        // component.
        EXPECT_EQ(Logged().back().instanceID, m_GameObject->GetInstanceID());
    }
}

TEST_F(ScriptComponentPlannerTest, RefusalsLeaveTheGameObjectAsItWas) {
    // Both adds go to the same object, so anything left behind by either would show in the one
    // list checked after them.
    EXPECT_EQ(Add("NeedsCollider"), nullptr);
    EXPECT_EQ(Add("Unfinished"), nullptr);
    EXPECT_EQ(Components(), (Names{"Transform"}));
    const std::vector<std::string> texts = LoggedTexts();
    // Stops the test here if an entry is missing, since the lines below index both texts in the
    // order of the two adds.
    ASSERT_EQ(texts.size(), 2u);
    // Collider is abstract: the message lists the colliders that may be added instead.
    const std::string abstractRequirement =
        "Adding component failed. Add required component of type 'MeshCollider' or 'BoxCollider' or ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. Only the opening and the closing words are compared, not the rest of the list
    // of colliders.
    EXPECT_EQ(texts[0].rfind(abstractRequirement, 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("' to the game object 'Holder' first."), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "Can't add script behaviour Unfinished. The script class can't be abstract!");
}

} // namespace
} // namespace ScriptComponentPlannerTests
} // namespace Orvex
