/*
 * Checks how a driver's strings and entry points turn into the caps records, along with the enum
 * tables and the cached program bind. The plain tests need no GL: they hand strings, or FakeDriver
 * as the lookup function, straight to the parser or loader. The fixtures run over a real context
 * and give InitGLES20Caps or InitGLES30Caps a GLESCapsSource, read from the driver or filled by
 * hand, then look at the records and the captured log. FakeDriver keeps its names in statics, so
 * Export has to come before each load that uses it.
 */
#include "Runtime/GfxDevice/GLES/GLESCaps.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

TEST(GLExtensionList, FindsOnlyWholeTokens) {
    // GL_OES_depth24bit stands ahead of GL_OES_depth24, so a search that gives up after the first
    // partial match fails the first case.
    const char* const list = "GL_OES_depth24bit GL_EXT_a GL_OES_depth24 GL_EXT_last";
    struct Case {
        const char* extensions;
        const char* name;
        bool found;
    };
    // The refused names are a token's beginning, a token glued to the one before, and two tokens
    // with their space, which matches as text but is no single token. Empty and null names and a
    // null list answer false.
    const Case cases[] = {
        {list, "GL_OES_depth24", true},
        {"GL_OES_depth24bit GL_EXT_a", "GL_OES_depth24", false},
        {"GL_EXT_aGL_OES_depth24", "GL_OES_depth24", false},
        {list, "GL_EXT_a", true},
        {list, "GL_EXT_last", true},
        {list, "GL_EXT_", false},
        {list, "GL_EXT_a GL_OES_depth24", false},
        {list, "", false},
        {list, nullptr, false},
        {nullptr, "GL_EXT_a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasGLExtension(c.extensions, c.name), c.found) << (c.name != nullptr ? c.name : "null");
}

TEST(GLESVersionText, GivesTheDriverTextAfterTheVersion) {
    struct Case {
        const char* version;
        const char* detail;
    };
    // The detail is what follows "OpenGL ES ", a number and a space. A different prefix, a "v" in
    // place of the digit, nothing behind the number or a null text all give "n/a".
    const Case cases[] = {
        {"OpenGL ES 2.0 Build 1.2.3", "Build 1.2.3"},
        {"OpenGL ES 3.2 Mesa 23.2.1-1", "Mesa 23.2.1-1"},
        {"OpenGL ES 2.0", "n/a"},
        {"OpenGL ES", "n/a"},
        {"OpenGL GLES 2.0 x", "n/a"},
        {"OpenGL ES v2 x", "n/a"},
        {"WebGL ES 2.0 x", "n/a"},
        {nullptr, "n/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseGLESVersionDetail(c.version), c.detail) << (c.version != nullptr ? c.version : "null");
}

TEST(GLESVideoMemory, IsAQuarterOfPhysicalMemoryRoundedUpToAPowerOfTwo) {
    struct Case {
        int32_t physicalMB;
        float videoMB;
    };
    // 1000 / 4 = 250 rounds up to 256, while 1025 / 4 = 256.25 just misses 256 and goes to 512. A
    // quarter of 1 is 0.25, itself a power of two, so the rounding does not stop at whole
    // megabytes. Zero stays zero.
    const Case cases[] = {{1000, 256.0f}, {1024, 256.0f}, {1025, 512.0f}, {1, 0.25f}, {0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(VideoMemoryMBFromPhysical(c.physicalMB), c.videoMB) << c.physicalMB;
}

// A driver exporting just the names it is given; every name asked for is recorded.
struct FakeDriver {
    // Lookup is passed as a plain function pointer and can carry no state of its own, so both
    // lists live in function statics.
    static std::set<std::string>& Exported() {
        static std::set<std::string> names;
        return names;
    }
    static std::vector<std::string>& Asked() {
        static std::vector<std::string> names;
        return names;
    }
    static void Export(std::initializer_list<const char*> names) {
        // Replaces the whole set, so addresses handed out earlier point to nodes that are gone.
        // Compare entries with Address before the next Export.
        Exported() = std::set<std::string>(names.begin(), names.end());
        Asked().clear();
    }
    // Each exported name answers a distinct address: its set node's.
    static void* Lookup(const char* name) {
        // Noted before the search, so misses are recorded as well as hits and the tests can check
        // the order of the attempts.
        Asked().push_back(name);
        auto found = Exported().find(name);
        // Nodes of a std::set do not move, so a name keeps its address until the set is replaced.
        return found != Exported().end() ? const_cast<std::string*>(&*found) : nullptr;
    }
    // The name must be one that was exported, since the result of find is used unchecked. The
    // address is that of a string: fit for comparing, not for calling.
    static void* Address(const char* name) { return const_cast<std::string*>(&*Exported().find(name)); }
};

TEST(GLESExtensionEntryPoints, TryTheBaseNameThenEachVendorSuffix) {
    // Suffixes are added to the base name even where it already ends in one: glMapBufferOES with
    // NV gives glMapBufferOESNV.
    FakeDriver::Export({"glMapBufferRangeEXT", "glMapBufferOESNV", "glGetProgramBinaryOES"});
    GLESExtensionEntries entries;
    LoadGLES2ExtensionEntryPoints(entries, &FakeDriver::Lookup);
    EXPECT_EQ(reinterpret_cast<void*>(entries.mapBufferRange), FakeDriver::Address("glMapBufferRangeEXT"));
    EXPECT_EQ(reinterpret_cast<void*>(entries.mapBuffer), FakeDriver::Address("glMapBufferOESNV"));
    EXPECT_EQ(reinterpret_cast<void*>(entries.getProgramBinary),
              FakeDriver::Address("glGetProgramBinaryOES"));
    // Entries that the driver exports under no tried name are null, which is how callers see that
    // they are absent.
    EXPECT_EQ(entries.programBinary, nullptr);
    EXPECT_EQ(entries.unmapBuffer, nullptr);

    const std::vector<std::string>& asked = FakeDriver::Asked();
    // NV is the last suffix, so finding this entry takes all five attempts and shows the full
    // order.
    const std::vector<std::string> mapNames = {"glMapBufferOES", "glMapBufferOESKHR", "glMapBufferOESOES",
                                               "glMapBufferOESEXT", "glMapBufferOESNV"};
    auto first = std::find(asked.begin(), asked.end(), mapNames.front());
    ASSERT_LE(static_cast<size_t>(asked.end() - first), asked.size());
    EXPECT_TRUE(std::equal(mapNames.begin(), mapNames.end(), first));
    // The range stops at its hit: the NV form is never asked for.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "glMapBufferRangeNV"), 0);
    // Unlike the map names, glProgramBinaryOES is not tried with a KHR suffix, although the plain
    // name was not found.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "glProgramBinaryOESKHR"), 0);
}

TEST(GLESExtensionEntryPoints, FallBackToUnsuffixedDebugNamesOnlyWhenBothKHRNamesAreMissing) {
    // One KHR name is enough to rule out the fallback: the unsuffixed callback is exported here,
    // yet it is not asked for and the entry stays null. Forms from the two sets are not mixed.
    FakeDriver::Export({"glDebugMessageControlKHR", "glDebugMessageCallback", "glDebugMessageControl"});
    GLESExtensionEntries one;
    LoadGLDebugEntryPoints(one, &FakeDriver::Lookup);
    EXPECT_NE(one.debugMessageControl, nullptr);
    EXPECT_EQ(one.debugMessageCallback, nullptr);
    EXPECT_EQ(std::count(FakeDriver::Asked().begin(), FakeDriver::Asked().end(), "glDebugMessageCallback"),
              0);

    // With both KHR names missing, the two unsuffixed ones are taken together. The same call also
    // finds the query counter under its NV name.
    FakeDriver::Export({"glDebugMessageCallback", "glDebugMessageControl", "glQueryCounterNV"});
    GLESExtensionEntries none;
    LoadGLDebugEntryPoints(none, &FakeDriver::Lookup);
    EXPECT_EQ(reinterpret_cast<void*>(none.debugMessageControl),
              FakeDriver::Address("glDebugMessageControl"));
    EXPECT_EQ(reinterpret_cast<void*>(none.debugMessageCallback),
              FakeDriver::Address("glDebugMessageCallback"));
    EXPECT_EQ(reinterpret_cast<void*>(none.queryCounter), FakeDriver::Address("glQueryCounterNV"));
}

TEST(GLESMultisampleSelection, PrefersIMGAndKeepsAppleResolves) {
    // Copying an initializer_list copies no elements: the cases that name this list refer to its
    // array, so it has to outlive them.
    const std::initializer_list<const char*> allFunctions = {
        "glRenderbufferStorageMultisampleAPPLE", "glResolveMultisampleFramebufferAPPLE",
        "glRenderbufferStorageMultisampleIMG",   "glFramebufferTexture2DMultisampleIMG",
        "glRenderbufferStorageMultisampleEXT",   "glFramebufferTexture2DMultisampleEXT"};
    struct Case {
        const char* extensions;
        std::initializer_list<const char*> exported;
        bool apple;
        bool renderToTexture;
        int32_t maxSamplesQuery;
        const char* storage;
        const char* resolve;
    };
    // Where APPLE and IMG are both named, IMG supplies the storage entry and APPLE keeps the
    // resolve. In the second case APPLE lacks its resolve function and is dropped whole, storage
    // included. In the last one all functions are exported but no multisample extension is named,
    // and nothing is taken: the extension string decides first, the exports second.
    const Case cases[] = {
        {"GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture", allFunctions, true, true,
         37173, "glRenderbufferStorageMultisampleIMG", "glResolveMultisampleFramebufferAPPLE"},
        {"GL_APPLE_framebuffer_multisample",
         {"glRenderbufferStorageMultisampleAPPLE"},
         false,
         false,
         0,
         nullptr,
         nullptr},
        {"GL_EXT_multisampled_render_to_texture", allFunctions, false, true, 36183,
         "glRenderbufferStorageMultisampleEXT", nullptr},
        // Render-to-texture without its texture entry falls back to what APPLE gave.
        {"GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture",
         {"glRenderbufferStorageMultisampleAPPLE", "glResolveMultisampleFramebufferAPPLE",
          "glRenderbufferStorageMultisampleEXT"},
         true,
         false,
         36183,
         "glRenderbufferStorageMultisampleAPPLE",
         "glResolveMultisampleFramebufferAPPLE"},
        {"GL_OES_depth24", allFunctions, false, false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        FakeDriver::Export(c.exported);
        GLESCapsSource source;
        source.extensions = c.extensions;
        source.lookup = &FakeDriver::Lookup;
        // Fresh for each case, so a null or false result cannot hide a value left from the one
        // before.
        GLESExtensionEntries entries;
        GLESCaps caps;
        SelectMultisampleExtension(source, entries, caps);
        EXPECT_EQ(caps.hasAppleMultisample, c.apple) << c.extensions;
        EXPECT_EQ(caps.hasMultisampledRenderToTexture, c.renderToTexture) << c.extensions;
        EXPECT_EQ(caps.maxSamplesQuery, c.maxSamplesQuery) << c.extensions;
        EXPECT_EQ(reinterpret_cast<void*>(entries.renderbufferStorageMultisample),
                  c.storage != nullptr ? FakeDriver::Address(c.storage) : nullptr)
            << c.extensions;
        EXPECT_EQ(reinterpret_cast<void*>(entries.resolveMultisampleFramebuffer),
                  c.resolve != nullptr ? FakeDriver::Address(c.resolve) : nullptr)
            << c.extensions;
        // The texture entry and the flag go together: the flag is set only where there is a
        // function to call.
        EXPECT_EQ(entries.framebufferTexture2DMultisample != nullptr, c.renderToTexture) << c.extensions;
    }
}

TEST(GLESEnumerationTables, MapEngineValuesAndRefuseOthersToTheNeutralEntry) {
    struct Case {
        uint32_t (*map)(int32_t);
        int32_t value;
        uint32_t expected;
    };
    // Refused values fall back to a state with no effect: always pass, keep, and source one plus
    // destination zero, which writes the colour unblended. Compare function 8 also gives GL_ALWAYS
    // but as a valid value; were it refused, the single report would name 8 and not 9. The order
    // of the rows matters for that report, as 9 has to come before -1.
    const Case cases[] = {
        {&ToGLCompareFunction, 0, GL_ALWAYS},     {&ToGLCompareFunction, 4, GL_LEQUAL},
        {&ToGLCompareFunction, 8, GL_ALWAYS},     {&ToGLCompareFunction, 9, GL_ALWAYS},
        {&ToGLCompareFunction, -1, GL_ALWAYS},    {&ToGLStencilOperation, 7, GL_DECR_WRAP},
        {&ToGLStencilOperation, 8, GL_KEEP},      {&ToGLBlendSourceFactor, 10, GL_ONE_MINUS_SRC_ALPHA},
        {&ToGLBlendSourceFactor, 11, GL_ONE},     {&ToGLBlendDestinationFactor, 0, GL_ZERO},
        {&ToGLBlendDestinationFactor, 1, GL_ONE}, {&ToGLBlendDestinationFactor, 200, GL_ZERO},
        {&ToGLBlendOperation, 4, GL_MAX_EXT},     {&ToGLBlendOperation, 5, GL_FUNC_ADD},
    };
    ConsoleCapture console;
    for (const Case& c : cases)
        EXPECT_EQ(c.map(c.value), c.expected) << c.value;
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Invalid compare function 9"), std::string::npos) << text;
    // Logged once per table: the second bad compare function is not reported.
    EXPECT_EQ(text.find("Invalid compare function -1"), std::string::npos) << text;

    EXPECT_EQ(ToGLTextureTarget(4), GL_TEXTURE_CUBE_MAP);
    // 5 answers 0 and 3 answers -1: two different results, and neither is a texture target.
    EXPECT_EQ(ToGLTextureTarget(5), 0);
    EXPECT_EQ(ToGLTextureTarget(3), -1);
    EXPECT_EQ(ToGLMinFilter(1, true), static_cast<uint32_t>(GL_LINEAR_MIPMAP_NEAREST));
    // With the flag false, filter 2 loses its mipmap part. GL treats a texture without its mip
    // levels as incomplete under a mipmap filter, and sampling it gives black.
    EXPECT_EQ(ToGLMinFilter(2, false), static_cast<uint32_t>(GL_LINEAR));
    // Index 3 has no location, which is why 11 maps to 10 by way of a gap and not through a plain
    // offset of zero.
    EXPECT_EQ(ToGLAttributeLocation(3), -1);
    EXPECT_EQ(ToGLAttributeLocation(11), 10);
    EXPECT_EQ(ToGLAttributeLocation(12), -1);
}

class GLESCapsTest : public GLESTestContextTest {};

TEST_F(GLESCapsTest, EveryCoreEntryResolvesThroughEGL) {
    const GLESEntryPoints& gl = GetGLESEntryPoints();
#define ORVEX_EXPECT_RESOLVED(type, member, function) EXPECT_NE(gl.member, nullptr) << #function;
    // The list applies the macro to each of its entries, so an entry added there is checked here
    // without touching this test.
    ORVEX_GLES_CORE_ENTRY_POINTS(ORVEX_EXPECT_RESOLVED)
#undef ORVEX_EXPECT_RESOLVED
}

TEST_F(GLESCapsTest, FillsTheRecordFromTheDriverAndLogsIt) {
    GLESCapsSource source = ReadGLESCapsSource(GLESDeviceContextHooks());
    const std::string version = source.version;
    // The driver's own text after "OpenGL ES x.y ", whatever version it reports.
    ASSERT_EQ(version.rfind("OpenGL ES ", 0), 0u) << version;
    // "OpenGL ES " is 10 characters long, so the search starts at the number and finds the space
    // after it. In "OpenGL ES 3.2 Mesa 23.2.1-1" that space is at 13 and the detail starts at 14.
    const std::string expectedDetail = version.substr(version.find(' ', 10) + 1);
    // Replaces the machine's own figure with a known one: 1025 / 4 = 256.25 rounds up to the 512
    // expected below.
    source.physicalMemoryMB = 1025;

    GfxDeviceCaps caps;
    GLESCaps glesCaps;
    GLESExtensionEntries entries;
    ConsoleCapture console;
    InitGLES20Caps(source, entries, caps, glesCaps);

    EXPECT_EQ(caps.versionDetail, expectedDetail.c_str());
    EXPECT_EQ(caps.driverVersionString, caps.versionString);
    EXPECT_EQ(caps.videoMemoryMB, 512.0f);
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_EQ(caps.maxLights, 4);
    EXPECT_GE(caps.maxVaryingVectors, 8);
    EXPECT_GE(glesCaps.maxVertexAttribs, 8);
    EXPECT_TRUE(glesCaps.gpuIsPowerVR);
    EXPECT_TRUE(glesCaps.useClientMemoryForDynamicData);
    EXPECT_EQ(glesCaps.halfFloatType, static_cast<uint32_t>(GL_HALF_FLOAT_OES));
    // The expected value comes from the driver's own list, so the check holds whether or not the
    // driver has the extension.
    EXPECT_EQ(glesCaps.hasDepth24, HasGLExtension(source.extensions, "GL_OES_depth24"));
    EXPECT_EQ(glesCaps.hasDiscardFramebuffer,
              HasGLExtension(source.extensions, "GL_EXT_discard_framebuffer"));
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 32);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    // The 16-bit formats are rendered into by every ES 2 driver.
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]);
    // Filling the record must leave the default framebuffer bound, whatever was bound while
    // formats were being checked.
    EXPECT_EQ(GetBoundFramebuffer(), 0u);

    const std::string text = console.GetText();
    EXPECT_NE(text.find("Vendor:   " + std::string(source.vendor) + "\n"), std::string::npos);
    EXPECT_NE(text.find("Renderer: " + std::string(source.renderer) + "\n"), std::string::npos);
}

TEST_F(GLESCapsTest, DriverFamiliesAndShellFactsChooseTheWorkarounds) {
    struct Case {
        const char* renderer;
        const char* version;
        int32_t generation;
        bool systemVersionInRange;
        bool mali, adreno, highp, fullColorMask, finishBeforeReupload;
    };
    // The Tegra row has generation 10 outside the system version range and the last row has the
    // range with generation 9; neither gets the full colour mask, while the PowerVR row with both
    // does. High precision is expected for Adreno and Tegra, and finishing before a reupload for
    // Adreno and the SGX 543.
    const Case cases[] = {
        {"Mali-T760", "OpenGL ES 3.1 v1", 0, false, true, false, false, false, false},
        {"Adreno (TM) 330", "OpenGL ES 2.0 V@1", 0, false, false, true, true, false, true},
        {"NVIDIA Tegra 3", "OpenGL ES 3.0 x", 10, false, false, false, true, false, false},
        {"PowerVR SGX 543", "OpenGL ES 2.0 IMGSGX543", 10, true, false, false, false, true, true},
        {nullptr, nullptr, 9, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        GLESCapsSource source;
        source.renderer = c.renderer;
        source.version = c.version;
        // A longer name that begins with GL_OES_depth24. It must not count as that extension,
        // hence hasDepth24 is false below.
        source.extensions = "GL_OES_depth24bit";
        source.deviceGeneration = c.generation;
        source.systemVersion43To50 = c.systemVersionInRange;
        GfxDeviceCaps caps;
        GLESCaps glesCaps;
        GLESExtensionEntries entries;
        ConsoleCapture console;
        InitGLES20Caps(source, entries, caps, glesCaps);
        // A null pointer must not be streamed as text, so the messages use a word in its place.
        const char* name = c.renderer != nullptr ? c.renderer : "null";
        // Expected for each renderer here, Mali and Adreno included, so this flag alone does not
        // tell the GPU families apart.
        EXPECT_TRUE(glesCaps.gpuIsPowerVR) << name;
        EXPECT_EQ(glesCaps.gpuIsMali, c.mali) << name;
        EXPECT_EQ(glesCaps.isMaliFamily, c.mali) << name;
        EXPECT_EQ(glesCaps.gpuIsAdreno, c.adreno) << name;
        EXPECT_EQ(glesCaps.useHighpFragmentPrecision, c.highp) << name;
        EXPECT_EQ(glesCaps.needsFullColorMaskWithBlend, c.fullColorMask) << name;
        EXPECT_EQ(glesCaps.finishBeforeTextureReupload, c.finishBeforeReupload) << name;
        EXPECT_FALSE(glesCaps.hasDepth24) << name;
        EXPECT_FALSE(caps.supportsRenderTextureFormat[2]) << name;
        // Null driver strings are replaced by fixed texts, so the record can be printed without
        // checks.
        if (c.renderer == nullptr) {
            EXPECT_EQ(caps.rendererString, "<unknown>");
            EXPECT_EQ(caps.versionDetail, "n/a");
        }
    }
}

TEST_F(GLESCapsTest, MissingExtensionStringIsLogged) {
    // Left at its defaults, with no extension list. The call has to get through and log the
    // failure instead of stopping.
    GLESCapsSource source;
    GfxDeviceCaps caps;
    GLESCaps glesCaps;
    GLESExtensionEntries entries;
    ConsoleCapture console;
    InitGLES20Caps(source, entries, caps, glesCaps);
    EXPECT_NE(console.GetText().find("glGetString(GL_EXTENSIONS) - failure"), std::string::npos);
    EXPECT_FALSE(glesCaps.hasProgramBinaryCache);
}

// The array is taken by reference, so its length is part of the type and flag arrays of different
// sizes fit the same helper.
template <size_t kCount>
bool AllFlagsAre(const bool (&flags)[kCount], bool value) {
    return std::all_of(std::begin(flags), std::end(flags), [value](bool flag) { return flag == value; });
}

// PVRTC is sampled only where the driver names it; EAC and ETC2 only from 3.0, where they are core.
void ExpectCompressedFormatFlags(bool gles30) {
    struct Case {
        const char* extensions;
        bool pvrtc;
    };
    // The last name contains the PVRTC one as its beginning and must not switch the format on.
    const Case cases[] = {
        {"GL_OES_depth24 GL_IMG_texture_compression_pvrtc", true},
        {"GL_OES_depth24", false},
        {"GL_IMG_texture_compression_pvrtc2", false},
    };
    for (const Case& c : cases) {
        GLESCapsSource source = ReadGLESCapsSource(GLESDeviceContextHooks());
        // Everything else in the source still comes from the driver, so only the list differs
        // between the cases.
        source.extensions = c.extensions;
        GfxDeviceCaps caps;
        GLESCaps glesCaps;
        GLESExtensionEntries entries;
        ConsoleCapture console;
        // The choice has to suit the context: the ES 3.0 path is taken only from GLES30CapsTest,
        // whose context is ES 3.
        if (gles30)
            InitGLES30Caps(source, entries, caps, glesCaps);
        else
            InitGLES20Caps(source, entries, caps, glesCaps);
        EXPECT_TRUE(AllFlagsAre(caps.hasPVRTC, c.pvrtc)) << c.extensions;
        // None of the lists names EAC or ETC2, so the expected value depends on the API version
        // alone.
        EXPECT_TRUE(AllFlagsAre(caps.hasEACETC2, gles30)) << c.extensions;
    }
}

TEST_F(GLESCapsTest, CompressedFormatFlagsOfES2FollowTheExtensions) {
    ExpectCompressedFormatFlags(false);
}

class GLES30CapsTest : public GLES3TestContextTest {};

TEST_F(GLES30CapsTest, CompressedFormatFlagsOfES3AddEACAndETC2) {
    ExpectCompressedFormatFlags(true);
}

// The driver's extension list is for a user looking into a run: printed only when asked for.
TEST_F(GLESCapsTest, ExtensionListIsPrintedOnlyOnAVerboseConsole) {
    GLESCapsSource source;
    source.extensions = "GL_OES_one GL_OES_two";
    for (const bool verbose : {false, true}) {
        GfxDeviceCaps caps;
        GLESCaps glesCaps;
        GLESExtensionEntries entries;
        // Set before the caps are filled, because the list is printed, or left out, during that
        // call.
        SetVerboseConsole(verbose);
        ConsoleCapture console;
        InitGLES20Caps(source, entries, caps, glesCaps);
        EXPECT_EQ(console.GetText().find("GL_OES_one GL_OES_two") != std::string::npos, verbose) << verbose;
        // The renderer line appears in both rounds, which shows that the quiet one lacks the list
        // and not the whole log.
        EXPECT_NE(console.GetText().find("Renderer:"), std::string::npos) << verbose;
    }
    // The setting outlasts the test, so it is put back for those that follow. The checks above are
    // not fatal, and this line is reached even when one fails.
    SetVerboseConsole(false);
}

TEST_F(GLESCapsTest, ProgramInUseIsNotBoundAgainUnlessTheDriverNeedsIt) {
    GLuint program = GL().createProgram();
    // Stands for a binding not yet known, so the first call has to reach GL; starting from the
    // program's own name would skip it.
    int32_t current = kUnknownGLProgram;
    GLESCallCounter<&GLESEntryPoints::useProgram> useProgram;
    UseProgramCached(current, program);
    UseProgramCached(current, program);
    EXPECT_EQ(useProgram.Count(), 1);
    EXPECT_EQ(current, static_cast<int32_t>(program));

    GetGLESCaps().rebindSameProgram = true;
    // With the flag set, this one call makes two calls of useProgram, which takes the count from 1
    // to 3.
    UseProgramCached(current, program);
    // The caps record is shared by the whole process, so the flag is cleared at once, before the
    // checks.
    GetGLESCaps().rebindSameProgram = false;
    EXPECT_EQ(useProgram.Count(), 3);
    EXPECT_EQ(current, static_cast<int32_t>(program));
    GL().deleteProgram(program);
}

} // namespace
} // namespace Orvex
