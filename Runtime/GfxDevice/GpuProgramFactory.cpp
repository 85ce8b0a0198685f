/*
 * Matches a program text's prefix against a table to get its kind, checks the kind against the
 * renderer, and passes the text to the constructor entered for that family. CreateGpuProgram asks
 * the real device and returns null when no program can be made; IsGpuProgramTextSupported answers
 * for the main device without building anything. Constructors must be entered through
 * SetGpuProgramConstructor first, as an empty slot also gives null.
 */
#include "Runtime/GfxDevice/GpuProgramFactory.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"

#include <cstring>
#include <string>

namespace Orvex {

namespace {

// Unsupported means a prefix that is known but runs on no renderer, which fails quietly; Unknown
// means a text that no prefix matches, which gets reported.
enum class ProgramKind { Unsupported, GLES3, GLES, ATIfs, Metal, Unknown };

struct PrefixKind {
    const char* prefix;
    ProgramKind kind;
};

// Compared in this order, each over its own length, so "!!GLES3" is tried before "!!GLES".
const PrefixKind kPrefixes[] = {
    {"!!ARBvp1.0", ProgramKind::Unsupported},
    {"3.0-!!ARBvp1.0", ProgramKind::Unsupported},
    {"!!ARBfp1.0", ProgramKind::Unsupported},
    {"3.0-!!ARBfp1.0", ProgramKind::Unsupported},
    {"!!GLSL", ProgramKind::Unsupported},
    {"!!GLES3", ProgramKind::GLES3},
    {"!!GLES", ProgramKind::GLES},
    {"!!ATIfs1.0", ProgramKind::ATIfs},
    {"vs_1_1", ProgramKind::Unsupported},
    {"vs_2_0", ProgramKind::Unsupported},
    {"vs_3_0", ProgramKind::Unsupported},
    {"ps_2_0", ProgramKind::Unsupported},
    {"ps_3_0", ProgramKind::Unsupported},
    {"vs_4_0_level_9", ProgramKind::Unsupported},
    {"ps_4_0_level_9", ProgramKind::Unsupported},
    {"vs_dx11", ProgramKind::Unsupported},
    {"vs_4_0", ProgramKind::Unsupported},
    {"vs_5_0", ProgramKind::Unsupported},
    {"ps_dx11", ProgramKind::Unsupported},
    {"ps_4_0", ProgramKind::Unsupported},
    {"ps_5_0", ProgramKind::Unsupported},
    {"gs_4_0", ProgramKind::Unsupported},
    {"gs_5_0", ProgramKind::Unsupported},
    {"hs_5_0", ProgramKind::Unsupported},
    {"ds_5_0", ProgramKind::Unsupported},
    {"vs_360", ProgramKind::Unsupported},
    {"ps_360", ProgramKind::Unsupported},
    {"sce_vp_rsx", ProgramKind::Unsupported},
    {"sce_fp_rsx", ProgramKind::Unsupported},
    {"agal_vs", ProgramKind::Unsupported},
    {"agal_ps", ProgramKind::Unsupported},
    {"sce_vp_psp2", ProgramKind::Unsupported},
    {"sce_fp_psp2", ProgramKind::Unsupported},
    {"sce_vs", ProgramKind::Unsupported},
    {"sce_ps", ProgramKind::Unsupported},
    {"sce_hs", ProgramKind::Unsupported},
    {"sce_ds", ProgramKind::Unsupported},
    {"sce_gs", ProgramKind::Unsupported},
    {"metal_vs", ProgramKind::Metal},
    {"metal_fs", ProgramKind::Metal},
};

// Indexed by GpuProgramFamily, 0 for GLSLES and 1 for Metal, so a new family needs a larger array.
GpuProgramConstructor g_Constructors[2] = {nullptr, nullptr};

// The first match wins, so a longer prefix has to stand before a shorter one that it begins with:
// "vs_4_0_level_9" comes ahead of "vs_4_0". An empty text matches none.
const PrefixKind* FindPrefix(const char* text) {
    for (const PrefixKind& entry : kPrefixes)
        if (std::strncmp(text, entry.prefix, std::strlen(entry.prefix)) == 0)
            return &entry;
    return nullptr;
}

ProgramKind KindOf(const char* text) {
    const PrefixKind* entry = FindPrefix(text);
    return entry != nullptr ? entry->kind : ProgramKind::Unknown;
}

bool RunsOn(ProgramKind kind, int32_t renderer) {
    switch (kind) {
    case ProgramKind::GLES3:
        return renderer == kGfxRendererGLES30;
    case ProgramKind::GLES:
        return renderer == kGfxRendererGLES20 || renderer == 10;
    case ProgramKind::Metal:
        return renderer == kGfxRendererMetal;
    // An unrecognised text counts as supported here; CreateGpuProgram is where it gets reported.
    case ProgramKind::Unknown:
        return true;
    default:
        return false;
    }
}

void ReportATIfs() {
    PrintfConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}

std::unique_ptr<GpuProgram> Construct(GpuProgramFamily family, const char* text, GpuProgramOutput& output) {
    const GpuProgramConstructor constructor = g_Constructors[static_cast<int32_t>(family)];
    // A family without a constructor gives null and leaves no entry in the output's errors.
    return constructor != nullptr ? constructor(text, output) : nullptr;
}

void ReportUnrecognised(const char* text, GpuProgramOutput& output) {
    // This exact text is only logged to the console and adds nothing to the output's errors.
    if (std::strcmp(text, "!!error") == 0) {
        PrintfConsole("Shader had programs with errors, disabling subshader\n");
    } else if (*text != '\0') {
        // Quotes at most the first 10 characters, so "hello_world" is shown as "hello_worl ...";
        // strnlen stops at the end of a shorter text.
        const std::string start(text, strnlen(text, 10));
        output.AddError(("Unrecognized program string: " + start + " ...").c_str(), -1);
    } else {
        output.AddError("Empty program string", -1);
    }
}

} // namespace

void SetGpuProgramConstructor(GpuProgramFamily family, GpuProgramConstructor constructor) {
    g_Constructors[static_cast<int32_t>(family)] = constructor;
}

std::unique_ptr<GpuProgram> CreateGpuProgram(const char* text, GpuProgramOutput& output) {
    const ProgramKind kind = KindOf(text);
    const int32_t renderer = GetRealGfxDevice().GetRenderer();
    switch (kind) {
    case ProgramKind::GLES3:
    case ProgramKind::GLES: {
        if (!RunsOn(kind, renderer))
            return nullptr;
        // Skips the 7 characters of "!!GLES3" or the 6 of "!!GLES", so the constructor sees only
        // what follows; the numbers must keep step with the table.
        const size_t prefixLength = kind == ProgramKind::GLES3 ? 7 : 6;
        return Construct(GpuProgramFamily::GLSLES, text + prefixLength, output);
    }
    case ProgramKind::Metal:
        return RunsOn(kind, renderer) ? Construct(GpuProgramFamily::Metal, text, output) : nullptr;
    case ProgramKind::ATIfs:
        ReportATIfs();
        return nullptr;
    case ProgramKind::Unknown:
        ReportUnrecognised(text, output);
        return nullptr;
    case ProgramKind::Unsupported:
        return nullptr;
    }
    return nullptr;
}

bool IsGpuProgramTextSupported(const char* text) {
    const int32_t renderer = GetGfxDevice().GetRenderer();
    // Tested before the prefix, so without a real device even texts of kind Unsupported pass and
    // nothing is logged.
    if (renderer == kGfxRendererNone)
        return true;
    const ProgramKind kind = KindOf(text);
    if (kind == ProgramKind::ATIfs)
        ReportATIfs();
    return RunsOn(kind, renderer);
}

} // namespace Orvex
