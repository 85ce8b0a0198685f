/*
 * Runs shader assets through parsing, replacement by the shared error form, unloading,
 * serialization and lookup by name. Two in-test classes stand behind the parser and built-in
 * resource interfaces, so a test decides which form and name a parse yields and can count the
 * requests. A typical test sets up the parser, calls SetScript, then compares the shader's form,
 * passes, console text or log entries with exact values. The error shader, the error form, the
 * unload queue, the script mapper slot and the current shader name live outside the shader
 * objects. The fixture therefore clears the first four after each test, and the order of its steps
 * matters.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderParseServices.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace Orvex {
namespace {

using namespace ShaderLang;

// Passes with the given light modes ("" for none) in one sub-shader.
std::unique_ptr<SubShader> SubShaderWithPasses(std::initializer_list<const char*> lightModes) {
    auto subShader = std::make_unique<SubShader>();
    for (const char* lightMode : lightModes) {
        Pass* pass = new Pass(kPassNormal);
        // An empty string leaves the LIGHTMODE tag absent instead of storing an empty value, so
        // {""} gives one untagged pass.
        if (*lightMode != '\0')
            pass->GetTags()[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(lightMode);
        subShader->AddPass(pass);
    }
    return subShader;
}

// Stands in for the shader language's parser, which is not part of this area: it declares the
// name and answers the form the test gives it.
class ScriptedParser : public ShaderParseServices {
public:
    RuntimeShader* ParseAndBuild(std::string_view source, std::vector<PPtr<Shader>>&, bool, ShaderErrors&,
                                 int32_t, Shader&) override {
        // Counted before anything else, so a parse that yields no form still shows up in the
        // total.
        ++calls;
        // With declaredName empty the source text itself becomes the name: SetScript("First")
        // gives a shader called "First". Tests with several shaders use this to tell them apart.
        SetCurrentShaderName(declaredName.empty() ? std::string(source) : declaredName);
        // The caller receives an owning raw pointer. With makeForm unset the parse yields null,
        // which is a different case from a form that has no sub-shaders.
        return makeForm ? makeForm().release() : nullptr;
    }

    std::string declaredName;
    std::function<std::unique_ptr<RuntimeShader>()> makeForm;
    int32_t calls = 0;
};

class BuiltinShaders : public BuiltinShaderServices {
public:
    Shader* LoadBuiltinShader(const char* name) override {
        // Recorded before the name is compared, so misses and repeated requests appear in the list
        // too.
        requested.push_back(name);
        return std::strcmp(name, "Internal-ErrorShader.shader") == 0 ? errorShader : nullptr;
    }

    // Not owned: the tests point it at shaders that the fixture's m_Objects list destroys.
    Shader* errorShader = nullptr;
    std::vector<std::string> requested;
};

class ShaderAssetTest : public ShaderTest {
protected:
    void SetUp() override {
        EnsureShaderClassRegistered();
        ShaderTest::SetUp();
        // The registry gets a pointer into the fixture, which lives for one test, so TearDown has
        // to take it out again.
        InstallModuleInterface<ShaderParseServices>(&m_Parser);
    }
    void TearDown() override {
        InstallModuleInterface<ShaderParseServices>(nullptr);
        // A BuiltinShaders is a local of the test body and is already gone here, so its slot must
        // be emptied before any call below could ask for a built-in shader.
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        // The mapper is itself in m_Objects, so the slot lets go of it before the loop destroys
        // it.
        SetManagerInContext(kScriptMapperSlot, nullptr);
        // Newest first: a mapper is made after the shaders it was built from, so it goes before
        // them, and an error shader installed at the start of a test goes last.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroySingleObject(*object);
        // These three calls reset static state of Shader, which would otherwise carry over into
        // the next test. The queue holds instance IDs and not pointers, so it can be drained after
        // the shaders themselves are destroyed.
        Shader::UnloadQueuedShaderLang();
        Shader::CleanupErrorForm();
        Shader::SetErrorShader(nullptr);
        ShaderTest::TearDown();
    }

    Shader& NewShader() {
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // Listed at once, so TearDown destroys the shader even when a failed ASSERT leaves the
        // test early.
        m_Objects.push_back(shader);
        return *shader;
    }
    // Puts a ready form into a new shader without giving it any source text. The form is moved
    // away, so a test that wants to look inside it later takes a raw pointer first.
    Shader& HandBuiltShader(const std::string& name, std::unique_ptr<RuntimeShader> form) {
        Shader& shader = NewShader();
        shader.SetRuntimeShader(std::move(form), name);
        return shader;
    }
    // An error shader whose form has one sub-shader with one pass, made the error shader.
    Shader& InstallErrorShader() {
        auto form = std::make_unique<RuntimeShader>();
        form->subShaders.push_back(SubShaderWithPasses({""}));
        Shader& shader = HandBuiltShader("Hidden/InternalErrorShader", std::move(form));
        Shader::SetErrorShader(&shader);
        return shader;
    }
    // Name lookup and the stored map follow the order of instance IDs. Sorting makes position 0
    // the lowest ID without relying on IDs rising in the order of creation.
    std::vector<Shader*> ShadersInAscendingIDs(size_t count) {
        std::vector<Shader*> shaders;
        for (size_t index = 0; index < count; ++index)
            shaders.push_back(&NewShader());
        std::sort(shaders.begin(), shaders.end(),
                  [](const Shader* a, const Shader* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return shaders;
    }
    // May be called more than once in a test: the slot then points at the newest mapper, while the
    // earlier ones stay in m_Objects until TearDown.
    void UseScriptMapper(const std::vector<std::pair<Shader*, std::string>>& entries) {
        ScriptMapper* mapper = MakeScriptMapper(entries);
        m_Objects.push_back(mapper);
        SetManagerInContext(kScriptMapperSlot, mapper);
    }

    // Fresh for each test, because the test framework builds a new fixture every time: calls
    // starts at 0 and no name or form is left over.
    ScriptedParser m_Parser;
    std::vector<Object*> m_Objects;
};

TEST_F(ShaderAssetTest, WithoutAParserEveryShaderTakesTheErrorFormWithTheWarningPair) {
    // Undoes the installation made in SetUp, so SetScript finds no parser at all.
    InstallModuleInterface<ShaderParseServices>(nullptr);
    InstallErrorShader();
    Shader& shader = NewShader();
    ConsoleCapture console;
    // ScriptedParser would set the current name during the parse. With it removed, the test sets
    // the name that the warning is expected to quote.
    SetCurrentShaderName("Custom/Thing");
    // False reports that the source's own form was not used, although the shader ends up with a
    // form it can draw with.
    EXPECT_FALSE(shader.SetScript("Shader \"Custom/Thing\" {}"));
    EXPECT_EQ(console.GetText(),
              "WARNING: Shader Unsupported: 'Custom/Thing' - Setting to default shader.\n");
    // Compared by address: the shader points at the one shared error form and not at a copy.
    EXPECT_EQ(shader.GetRuntimeShader(), Shader::GetErrorForm());
    EXPECT_EQ(shader.GetPassCount(), 1) << "it draws with the error shader's passes";
}

TEST_F(ShaderAssetTest, AFormWithoutSubShadersIsReplacedAndReportedWithTheNameCutToTheBuffer) {
    InstallErrorShader();
    // The parser does return a form here, but an empty one, which takes the error path with its
    // own message instead of the unsupported warning.
    m_Parser.makeForm = [] { return std::make_unique<RuntimeShader>(); };
    const std::string longName(300, 'n');
    m_Parser.declaredName = longName;
    Shader& shader = NewShader();
    ConsoleCapture console;
    LogRecorder log;
    EXPECT_FALSE(shader.SetScript("source"));
    // rfind with position 0 matches at the start alone, so this checks how the console text begins
    // and allows more text after it. The console keeps all 300 characters of the name.
    EXPECT_EQ(console.GetText().rfind(
                  "ERROR: Shader " + longName + " - Has No SubShaders - Setting to default shader.\n", 0),
              0u);
    ASSERT_EQ(log.GetEntries().size(), 1u);
    // The text before the name is 24 characters long, so a cut at 254 leaves 230 of the 300
    // letters and drops the closing quote and the ".shader" ending.
    const std::string expected = ("No valid subshaders in '" + longName).substr(0, 254);
    EXPECT_EQ(log.GetEntries()[0].message, expected);
    EXPECT_EQ(log.GetEntries()[0].instanceID, shader.GetInstanceID());

    // A short name is reported whole.
    m_Parser.declaredName = "Empty";
    // Without this the entry of the first parse would still be counted and the size check below
    // would see two.
    log.Clear();
    shader.SetScript("again");
    ASSERT_EQ(log.GetEntries().size(), 1u);
    // At 37 characters the message fits, so the quote and the ending that the long name lost are
    // present.
    EXPECT_EQ(log.GetEntries()[0].message, "No valid subshaders in 'Empty'.shader");
    EXPECT_EQ(Shader::GetErrorShaderFirstPass(), Shader::GetErrorForm()->GetSubShader(0).passes[0])
        << "parsing twice keeps the shared error form";
}

TEST_F(ShaderAssetTest, ADefaultPassGoesInOnlyWithoutFixedFunctionAndAfterLostPasses) {
    InstallErrorShader();
    // Taken before any parse and compared by address below, which shows that the inserted pass is
    // the error shader's own.
    const Pass* errorPass = Shader::GetErrorShaderFirstPass();
    m_Parser.declaredName = "Lit";
    m_Parser.makeForm = [] {
        auto form = std::make_unique<RuntimeShader>();
        form->subShaders.push_back(SubShaderWithPasses({"ShadowCaster"}));
        // Set by hand to imitate a sub-shader that has lost its ordinary passes. The form still
        // has a sub-shader, so it is repaired instead of replaced.
        form->subShaders[0]->onlyShadowPassesLeft = true;
        return form;
    };
    struct Case {
        bool fixedFunction;
        size_t passes;
        const char* console;
    };
    // Without fixed function the single shadow pass gains a default pass, giving 2 and a warning.
    // With fixed function the sub-shader keeps its 1 pass and nothing is printed.
    const Case cases[] = {
        {false, 2, "WARNING: Shader Unsupported: 'Lit' - Inserting default pass.\n"},
        {true, 1, ""},
    };
    for (const Case& c : cases) {
        // Must be set before SetScript, since the choice to insert a pass is made during that
        // call.
        GetGfxDeviceCaps().hasFixedFunction = c.fixedFunction;
        Shader& shader = NewShader();
        ConsoleCapture console;
        // Inserting a pass still counts as success, unlike replacing the whole form.
        EXPECT_TRUE(shader.SetScript("text"));
        EXPECT_EQ(console.GetText(), c.console);
        const SubShader& active = shader.GetRuntimeShader()->GetActiveSubShader();
        ASSERT_EQ(active.passes.size(), c.passes);
        // Index 0 also checks the position: the default pass goes in front of the ShadowCaster
        // pass, not behind it.
        EXPECT_EQ(active.passes[0] == errorPass, !c.fixedFunction);
    }
}

TEST_F(ShaderAssetTest, ShadowPassesComeFromTheSubShaderElseTheShader) {
    auto form = std::make_unique<RuntimeShader>();
    // Sub-shader 0 has no shadow pass of its own, sub-shader 1 has both kinds, and sub-shader 2
    // has a caster but carries the tag that forbids casting.
    form->subShaders.push_back(SubShaderWithPasses({"ForwardBase"}));
    form->subShaders.push_back(SubShaderWithPasses({"ForwardBase", "shadowcaster", "ShadowCollector"}));
    form->subShaders.push_back(SubShaderWithPasses({"ForwardBase", "ShadowCaster"}));
    form->subShaders[2]->tags[GetShaderTagID("ForceNoShadowCasting")] = GetShaderTagID("true");
    // The form is moved into the shader on the next line, so the pointer for reaching its passes
    // is taken now.
    RuntimeShader* raw = form.get();
    Shader& shader = HandBuiltShader("Shadowed", std::move(form));
    Pass* caster = raw->GetSubShader(1).passes[1];
    Pass* collector = raw->GetSubShader(1).passes[2];
    EXPECT_EQ(shader.GetShaderShadowCasterPass(), caster) << "the light mode compares ignoring case";
    // Sub-shader 0 has no caster and falls back to the one found for the whole shader, which
    // belongs to sub-shader 1.
    EXPECT_EQ(shader.GetShadowCasterPass(0), caster);
    EXPECT_EQ(shader.GetShadowCasterPass(1), caster);
    EXPECT_EQ(shader.GetShadowCasterPass(2), nullptr) << "casts no shadows though it has a caster";
    EXPECT_EQ(shader.GetShadowCollectorPass(0), collector);
    // The tag stops casting and nothing else: sub-shader 2 has no collector, so it still borrows
    // the shader's.
    EXPECT_EQ(shader.GetShadowCollectorPass(2), collector);
    // Index 3 is one past the last sub-shader and gives null instead of the shader-wide fallback.
    EXPECT_EQ(shader.GetShadowCasterPass(3), nullptr);
    EXPECT_EQ(
        shader.FindSubShaderWithTagValue(GetShaderTagID("ForceNoShadowCasting"), GetShaderTagID("true")), 2);
    // Sub-shader 2 has the tag but with another value, so there is no match and the result is -1
    // instead of an index.
    EXPECT_EQ(
        shader.FindSubShaderWithTagValue(GetShaderTagID("ForceNoShadowCasting"), GetShaderTagID("false")),
        -1);
}

TEST_F(ShaderAssetTest, TheUnloadQueueSwapsEachQueuedFormOnceAndEmpties) {
    InstallErrorShader();
    auto form = std::make_unique<RuntimeShader>();
    form->subShaders.push_back(SubShaderWithPasses({"ShadowCaster"}));
    Shader& shader = HandBuiltShader("Queued", std::move(form));
    // Checked before the unload so that the null further down proves a change.
    ASSERT_NE(shader.GetShaderShadowCasterPass(), nullptr);
    Shader::QueueForUnload(&shader);
    // The queue neither merges duplicates nor skips null: the second request adds the same ID
    // again and a null shader is stored as 0. The unload has to cope with both.
    Shader::QueueForUnload(&shader);
    Shader::QueueForUnload(nullptr);
    EXPECT_EQ(Shader::GetQueuedUnloads(),
              (std::vector<int32_t>{shader.GetInstanceID(), shader.GetInstanceID(), 0}));
    Shader::UnloadQueuedShaderLang();
    EXPECT_EQ(shader.GetRuntimeShader(), Shader::GetErrorForm());
    // The old caster pass belonged to the form that was swapped out. The error form's pass has no
    // light mode, so there is no caster to take its place.
    EXPECT_EQ(shader.GetShaderShadowCasterPass(), nullptr);
    EXPECT_FALSE(shader.IsSupported());
    EXPECT_TRUE(Shader::GetQueuedUnloads().empty());
}

TEST_F(ShaderAssetTest, RecreateAllReparsesEveryShaderButTheErrorShader) {
    // This shader was built by hand and has no source text to parse again, so a reload has to pass
    // it over.
    Shader& error = InstallErrorShader();
    m_Parser.makeForm = [] {
        auto form = std::make_unique<RuntimeShader>();
        form->subShaders.push_back(SubShaderWithPasses({""}));
        return form;
    };
    Shader& first = NewShader();
    // No declaredName is set, so each name comes from the shader's own text. Getting the names
    // back after the reload shows that each shader was parsed from its own source.
    first.SetScript("First");
    Shader& second = NewShader();
    second.SetScript("Second");
    const RuntimeShader* before = first.GetRuntimeShader();
    // Discards the two parses made by SetScript, so that the count covers the reload alone.
    m_Parser.calls = 0;
    ReloadGraphicsResources(kGfxReloadShaders);
    EXPECT_EQ(m_Parser.calls, 2) << "the device's shader reload recreates them all";
    // The old pointer is compared but not followed, as the form it refers to may be gone after the
    // reload.
    EXPECT_NE(first.GetRuntimeShader(), before);
    EXPECT_EQ(first.GetShaderName(), "First");
    EXPECT_EQ(second.GetShaderName(), "Second");
    EXPECT_EQ(error.GetRuntimeShader(), Shader::GetErrorForm());
}

TEST_F(ShaderAssetTest, TheErrorShaderComesFromTheBuiltinResourcesOnce) {
    // This null is not remembered: once the service is installed below, the same call finds the
    // shader.
    EXPECT_EQ(Shader::GetErrorShader(), nullptr) << "no built-in resources: no error shader";
    BuiltinShaders builtins;
    InstallModuleInterface<BuiltinShaderServices>(&builtins);
    auto form = std::make_unique<RuntimeShader>();
    form->subShaders.push_back(SubShaderWithPasses({""}));
    RuntimeShader* raw = form.get();
    builtins.errorShader = &HandBuiltShader("Hidden/InternalErrorShader", std::move(form));
    EXPECT_EQ(Shader::GetErrorShader(), builtins.errorShader);
    // The second call answers from the stored pointer, which is why the request list below holds
    // the error shader's name once.
    EXPECT_EQ(Shader::GetErrorShader(), builtins.errorShader);
    // The error form is the error shader's own form, reached by the same address.
    EXPECT_EQ(Shader::GetErrorForm(), raw);
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    EXPECT_EQ(builtins.requested,
              (std::vector<std::string>{"Internal-ErrorShader.shader", "Internal-Clear.shader",
                                        "Internal-Clear.shader"}))
        << "the error shader is kept once found, a missing clear shader is asked for again";
}

TEST_F(ShaderAssetTest, AStoredShaderRoundTripsByteForByteWithBakedWrittenTrue) {
    Shader& dependency = NewShader();
    Shader& shader = NewShader();
    shader.SetPathName("Assets/A.shader");
    // The qualified call stores the text through the base class and leaves out the parse that
    // Shader::SetScript would do, so the parser's count is still 0 when the copy is parsed below.
    shader.TextAsset::SetScript("Shader \"A\" {}");
    shader.GetDependencies().emplace_back(dependency.GetInstanceID());
    ASSERT_FALSE(shader.IsBaked());

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(shader, bytes, 0));
    std::vector<uint8_t> expected;
    const auto word = [&expected](int32_t value) {
        const auto* at = reinterpret_cast<const uint8_t*>(&value);
        expected.insert(expected.end(), at, at + 4);
    };
    const auto text = [&](const std::string& value) {
        word(static_cast<int32_t>(value.size()));
        expected.insert(expected.end(), value.begin(), value.end());
        // Pads with zeros to the next multiple of four. The buffer is aligned before each string,
        // so rounding the total is enough: the 13 characters of the script take 16 bytes after
        // their length word.
        expected.resize((expected.size() + 3) / 4 * 4, 0);
    };
    text("");
    text("Shader \"A\" {}");
    text("Assets/A.shader");
    // The list is its count followed by two words for its one entry: the instance ID and a 0.
    word(1);
    word(dependency.GetInstanceID());
    word(0);
    // The flag is written as 1 although IsBaked is false for this shader. Three zero bytes then
    // fill the word.
    expected.insert(expected.end(), {1, 0, 0, 0});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

    Shader& copy = NewShader();
    ASSERT_TRUE(ReadObjectFromVector(copy, bytes, 0));
    EXPECT_TRUE(copy.IsBaked());
    EXPECT_EQ(copy.GetRuntimeShader(), nullptr) << "the read drops the shared form until the next parse";
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToVector(copy, again, 0));
    // The copy is now baked and its source was not, yet both give the same bytes, since the
    // written flag does not depend on the current one.
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), expected);
    m_Parser.declaredName = "A";
    copy.ParseIfNeeded();
    // makeForm is unset, so the first call got no form from the parser. The second call still does
    // not parse again.
    copy.ParseIfNeeded();
    EXPECT_EQ(m_Parser.calls, 1);
    EXPECT_EQ(copy.GetShaderName(), "A");
}

TEST_F(ShaderAssetTest, NamesFindTheLastOrdinaryShaderAndLegacyNamesTheirCurrentOne) {
    const std::vector<Shader*> shaders = ShadersInAscendingIDs(5);
    Shader& internal = *shaders[0];
    Shader& lower = *shaders[1];
    Shader& higher = *shaders[2];
    Shader& specular = *shaders[3];
    Shader& internalLast = *shaders[4];
    // In the lookups below, shaders with these hide flags give way to an ordinary shader of the
    // same name, whether their ID is lower or higher.
    internal.SetHideFlags(13);
    internalLast.SetHideFlags(13);
    // Listed out of ID order on purpose: "Diffuse" must give the ordinary shader with the highest
    // ID, not the one listed last. The second pair for lower is dropped, so "Ignored" finds
    // nothing.
    UseScriptMapper({{&higher, "Diffuse"},
                     {&lower, "Diffuse"},
                     {&internal, "Diffuse"},
                     {&specular, "Specular"},
                     {&internalLast, "Specular"},
                     {&lower, "Ignored"}});
    struct Case {
        const char* name;
        Shader* expected;
    };
    // A leading space marks a legacy name: " Glossy" leads to "Specular", while "Glossy" without
    // the space is an ordinary name that nobody has. Case counts, so "diffuse" fails.
    const Case cases[] = {
        {"Diffuse", &higher}, {" Diffuse", &higher},   {"diffuse", nullptr}, {" Glossy", &specular},
        {"Glossy", nullptr},  {"Specular", &specular}, {"Ignored", nullptr}, {"Alpha/Glossy", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shader::Find(c.name), c.expected) << c.name;
}

TEST_F(ShaderAssetTest, ANameTheMapperLacksIsLookedUpAmongTheBuiltInShaders) {
    const std::vector<Shader*> shaders = ShadersInAscendingIDs(2);
    BuiltinShaders builtins;
    builtins.errorShader = shaders[1];
    InstallModuleInterface<BuiltinShaderServices>(&builtins);
    // The mapper entry has the same name as the built-in resource, so both sources could answer
    // and the result shows which is asked first.
    UseScriptMapper({{shaders[0], "Internal-ErrorShader.shader"}});
    EXPECT_EQ(Shader::Find("Internal-ErrorShader.shader"), shaders[0]) << "the mapper's comes first";
    UseScriptMapper({});
    EXPECT_EQ(Shader::Find("Internal-ErrorShader.shader"), shaders[1]);
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    SetManagerInContext(kScriptMapperSlot, nullptr);
    EXPECT_EQ(Shader::Find("Internal-ErrorShader.shader"), shaders[1]) << "also without a mapper";
}

TEST_F(ShaderAssetTest, AnInternalShaderIsFoundOnlyWhenNoOrdinaryOneFollows) {
    const std::vector<Shader*> shaders = ShadersInAscendingIDs(2);
    shaders[0]->SetHideFlags(13);
    shaders[1]->SetHideFlags(13);
    UseScriptMapper({{shaders[0], "Hidden/Thing"}, {shaders[1], "Hidden/Thing"}});
    // Among internal shaders alone the first in ID order wins, whereas among ordinary ones the
    // last does.
    EXPECT_EQ(Shader::Find("Hidden/Thing"), shaders[0]);
}

TEST_F(ShaderAssetTest, DependenciesAreSearchedInTheListWhenBakedAndRecordedWhenNot) {
    m_Parser.declaredName = "Specular";
    Shader& specular = NewShader();
    specular.SetScript("specular");
    UseScriptMapper({{&specular, "Specular"}});
    // A marker value: the check further down makes sure that looking up dependencies leaves the
    // current name alone.
    SetCurrentShaderName("Building");

    std::vector<PPtr<Shader>> baked{PPtr<Shader>(specular.GetInstanceID())};
    // For a baked shader the given list is what gets searched. The legacy name is translated to
    // "Specular" before the comparison.
    EXPECT_EQ(ScriptMapper::FindShaderForDependency(" Glossy", baked, true), &specular);
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Diffuse", baked, true), nullptr);
    EXPECT_EQ(baked.size(), 1u);

    std::vector<PPtr<Shader>> recorded;
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Specular", recorded, false), &specular);
    // Asking twice must not record twice, so the list still holds one entry.
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Specular", recorded, false), &specular);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].GetInstanceID(), specular.GetInstanceID());
    EXPECT_EQ(GetCurrentShaderName(), "Building");

    auto form = std::make_unique<RuntimeShader>();
    form->dependencies = {{"Helper", " Glossy"}, {"Nothing", ""}};
    Shader& user = HandBuiltShader("User", std::move(form));
    EXPECT_EQ(user.GetDependency("Helper"), &specular);
    EXPECT_EQ(user.GetDependency("Nothing"), nullptr);
    EXPECT_EQ(user.GetDependency("Absent"), nullptr);
    // Of the three names asked for, "Helper" alone led to a shader, so one dependency is recorded.
    EXPECT_EQ(user.GetDependencies().size(), 1u) << "an unbaked shader records what it needed";
}

TEST_F(ShaderAssetTest, TheStoredMapKeepsTheFirstPairOfAShaderAndWritesInKeyOrder) {
    const std::vector<Shader*> shaders = ShadersInAscendingIDs(2);
    Shader& a = *shaders[0];
    Shader& b = *shaders[1];
    // The second pair for b is ignored because b already has a name, so "Second" cannot be found
    // later.
    ScriptMapper* mapper = MakeScriptMapper({{&b, "Bee"}, {&a, "Ay"}, {&b, "Second"}});
    m_Objects.push_back(mapper);
    SetManagerInContext(kScriptMapperSlot, mapper);
    EXPECT_EQ(Shader::Find("Bee"), &b);
    EXPECT_EQ(Shader::Find("Second"), nullptr);

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*mapper, bytes, 0));
    // Nine words: the pair count, then for each pair the shader's ID, a 0, the name's length and
    // its padded characters. The pair of a comes first although it was listed second. In 0x7941
    // the low byte 0x41 is 'A' and 0x79 is 'y'.
    const int32_t expected[] = {2, a.GetInstanceID(), 0, 2, 0x7941 /* "Ay" */, b.GetInstanceID(), 0,
                                3, 0x656542 /* "Bee" */};
    ASSERT_EQ(bytes.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof(expected)), 0);
}

TEST_F(ShaderAssetTest, AnAddedShaderIsFoundByItsNameAndReplacesItsEarlierName) {
    const std::vector<Shader*> shaders = ShadersInAscendingIDs(2);
    ScriptMapper* mapper = MakeScriptMapper({{shaders[0], "Old"}});
    m_Objects.push_back(mapper);
    SetManagerInContext(kScriptMapperSlot, mapper);
    mapper->AddShader(*shaders[1], "Diffuse");
    // Adding a shader that is already mapped replaces its name, unlike a second pair in the
    // initial list, which is ignored.
    mapper->AddShader(*shaders[0], "Renamed");
    EXPECT_EQ(Shader::Find("Diffuse"), shaders[1]);
    EXPECT_EQ(Shader::Find("Renamed"), shaders[0]);
    EXPECT_EQ(Shader::Find("Old"), nullptr);
}

TEST_F(ShaderAssetTest, TypeTreesDescribeTheShaderAndTheMapperRecords) {
    Shader& shader = NewShader();
    ScriptMapper* mapper = MakeScriptMapper({});
    m_Objects.push_back(mapper);
    struct Case {
        Object* object;
        const char* path;
        const char* type;
    };
    // Each path steps down the tree by member name. "Array.data" reaches the element type of a
    // container, and a map's element is a pair with first and second.
    const Case cases[] = {
        {&shader, "m_Script", "string"},
        {&shader, "m_PathName", "string"},
        {&shader, "m_Dependencies", "vector"},
        {&shader, "m_Dependencies.Array.data", "PPtr<Shader>"},
        {&shader, "m_ShaderIsBaked", "bool"},
        {mapper, "m_Shaders", "NameToObjectMap"},
        {mapper, "m_Shaders.m_ObjectToName", "map"},
        {mapper, "m_Shaders.m_ObjectToName.Array.data", "pair"},
        {mapper, "m_Shaders.m_ObjectToName.Array.data.first", "PPtr<Shader>"},
        {mapper, "m_Shaders.m_ObjectToName.Array.data.second", "string"},
    };
    for (const Case& c : cases) {
        TypeTree tree;
        GenerateTypeTree(*c.object, tree, 0);
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        // ASSERT and not EXPECT, because the node is dereferenced right after.
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
    }
}

} // namespace
} // namespace Orvex
