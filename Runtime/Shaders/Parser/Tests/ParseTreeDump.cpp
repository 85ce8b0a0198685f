/*
 * Walks a parse tree from the shader down to its sub-programs and writes each level in stored
 * order. Small helpers turn numbers, property references, tags and channel bindings into short
 * tokens, which the Dump functions join into lines. Optional parts appear only when present, and
 * render state is compared with a freshly defaulted one. Tests compare the result character by
 * character, so spacing, field order and number format are all part of the contract.
 */
#include "Runtime/Shaders/Parser/Tests/ParseTreeDump.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Parser/ParserShader.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace ShaderLang {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1 as "1".
// Values that differ only beyond the sixth digit look the same in the text.
std::string Float(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// Pads to eight digits but does not cut: a mask with bits above 31 prints wider, up to 16 digits,
// which the buffer still holds.
std::string Hex(uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%08llx", static_cast<unsigned long long>(value));
    return text;
}

// An id of -1 means a literal number. Any other id is a property reference and prints as
// "[_Cutoff]"; the stored number is then left out.
std::string Value(const FloatVal& value) {
    return value.id == -1 ? Float(value.value) : std::string("[") + Orvex::FastPropertyName::GetName(value.id) + "]";
}

// A reference can replace the whole vector or a single component, so the text is either "[_Tint]"
// or something like "(1,[_G],0,1)".
std::string Value(const VectorVal& value) {
    if (value.id != -1)
        return std::string("[") + Orvex::FastPropertyName::GetName(value.id) + "]";
    std::string text = "(";
    for (int i = 0; i < 4; ++i)
        text += (i ? "," : "") + Value(value.components[i]);
    return text + ")";
}

// Compares the id as well as the number, so a field that refers to a property counts as changed
// even if its stored number equals the default.
bool Same(const FloatVal& a, const FloatVal& b) {
    return a.value == b.value && a.id == b.id;
}

bool Same(const VectorVal& a, const VectorVal& b) {
    for (int i = 0; i < 4; ++i)
        if (!Same(a.components[i], b.components[i]))
            return false;
    return a.id == b.id;
}

// By name, so the text does not depend on the order in which ids were handed out.
std::string Tags(const ShaderTagMap& tags) {
    std::map<std::string, std::string> byName;
    for (const auto& [name, value] : tags)
        byName[GetShaderTagName(name)] = GetShaderTagName(value);
    // The text starts with one brace, so a size above 1 means that an entry was already written
    // and a separating space is due. No tags give "{}".
    std::string text = "{";
    for (const auto& [name, value] : byName)
        text += (text.size() > 1 ? " " : "") + name + "=" + value;
    return text + "}";
}

// Writes each bound pair as target<-source, followed by both masks. Source 0 bound to target 1
// gives " 1<-0 targets 0x00000002 sources 0x00000001". The leading space lets callers put "bind"
// directly in front.
std::string Bindings(const ParserChannelBindings& bindings) {
    std::string text;
    // The loop starts at 1, so target 0 is not listed as a pair; it could show only through its
    // bit in the target mask.
    for (int32_t target = 1; target < ParserChannelBindings::kTargetCount; ++target)
        if (bindings.sourceForTarget[target] != -1)
            text += " " + std::to_string(target) + "<-" + std::to_string(bindings.sourceForTarget[target]);
    return text + " targets " + Hex(bindings.targetMask) + " sources " + Hex(bindings.sourceMask);
}

// The pointer to member lets one loop compare and print all fields of a kind, with the name used
// in the output beside it.
struct FloatField {
    const char* name;
    FloatVal ParserRenderState::*field;
};

// Table order is output order, and the expected texts depend on it. A render state field that is
// neither in one of these tables nor handled separately in DumpRenderStateChanges never shows up,
// so tests would not notice a change to it.
const FloatField kFloatFields[] = {
    {"zTest", &ParserRenderState::zTest},
    {"zWrite", &ParserRenderState::zWrite},
    {"alphaTestFunction", &ParserRenderState::alphaTestFunction},
    {"alphaTestReference", &ParserRenderState::alphaTestReference},
    {"shininess", &ParserRenderState::shininess},
    {"cull", &ParserRenderState::cull},
    {"offsetFactor", &ParserRenderState::offsetFactor},
    {"offsetUnits", &ParserRenderState::offsetUnits},
    {"alphaToMask", &ParserRenderState::alphaToMask},
    {"blendSrc", &ParserRenderState::blendSrc},
    {"blendDst", &ParserRenderState::blendDst},
    {"blendSrcAlpha", &ParserRenderState::blendSrcAlpha},
    {"blendDstAlpha", &ParserRenderState::blendDstAlpha},
    {"blendOp", &ParserRenderState::blendOp},
    {"blendOpAlpha", &ParserRenderState::blendOpAlpha},
    {"colorMask", &ParserRenderState::colorMask},
    {"stencilPass", &ParserRenderState::stencilPass},
    {"stencilFail", &ParserRenderState::stencilFail},
    {"stencilZFail", &ParserRenderState::stencilZFail},
    {"stencilComp", &ParserRenderState::stencilComp},
    {"stencilPassFront", &ParserRenderState::stencilPassFront},
    {"stencilFailFront", &ParserRenderState::stencilFailFront},
    {"stencilZFailFront", &ParserRenderState::stencilZFailFront},
    {"stencilCompFront", &ParserRenderState::stencilCompFront},
    {"stencilPassBack", &ParserRenderState::stencilPassBack},
    {"stencilFailBack", &ParserRenderState::stencilFailBack},
    {"stencilZFailBack", &ParserRenderState::stencilZFailBack},
    {"stencilCompBack", &ParserRenderState::stencilCompBack},
    {"stencilReadMask", &ParserRenderState::stencilReadMask},
    {"stencilWriteMask", &ParserRenderState::stencilWriteMask},
    {"stencilRef", &ParserRenderState::stencilRef},
    {"fogStart", &ParserRenderState::fogStart},
    {"fogEnd", &ParserRenderState::fogEnd},
    {"fogDensity", &ParserRenderState::fogDensity},
};

struct VectorField {
    const char* name;
    VectorVal ParserRenderState::*field;
};

// These print after all the float fields, which is why fogColor follows fogDensity in the text,
// not the order of the shader commands.
const VectorField kVectorFields[] = {
    {"color", &ParserRenderState::color},
    {"materialDiffuse", &ParserRenderState::materialDiffuse},
    {"materialAmbient", &ParserRenderState::materialAmbient},
    {"materialSpecular", &ParserRenderState::materialSpecular},
    {"materialEmission", &ParserRenderState::materialEmission},
    {"fogColor", &ParserRenderState::fogColor},
};

struct IntField {
    const char* name;
    int32_t ParserRenderState::*field;
};

// Plain integers without a property id, compared directly and printed after the vectors.
const IntField kIntFields[] = {
    {"fogMode", &ParserRenderState::fogMode},
    {"gpuProgramId", &ParserRenderState::gpuProgramId},
    {"colorMaterial", &ParserRenderState::colorMaterial},
};

// Each entry starts with a space, so lists can be chained without separators and an empty list
// adds nothing. The three numbers are printed raw, in member order.
std::string Parameters(const char* kind, const std::vector<ParserParameter>& list) {
    std::string text;
    for (const ParserParameter& p : list)
        text += std::string(" ") + kind + "(" + p.name + " " + std::to_string(p.field2) + " " + std::to_string(p.field3) +
                " " + std::to_string(p.field4) + ")";
    return text;
}

// Sections come in a fixed order whatever the order of the source lines. Parameters of a constant
// buffer are printed inside its parentheses, which keeps them apart from those held by the
// sub-program itself.
void DumpSubProgram(std::ostringstream& out, const ParserSubProgram& sub) {
    out << "      sub \"" << sub.text << "\" keywords " << Hex(sub.keywordMask);
    out << Parameters("vec", sub.vectorParams) << Parameters("mat", sub.matrixParams)
        << Parameters("tex", sub.textureParams);
    for (const ParserBufferBinding& b : sub.bufferBindings)
        out << " buffer(" << b.name << " " << b.index << ")";
    for (const ParserConstantBuffer& cb : sub.constantBuffers)
        out << " cb(" << cb.name << " " << cb.size << Parameters("vec", cb.vectorParams)
            << Parameters("mat", cb.matrixParams) << ")";
    for (const ParserBufferBinding& b : sub.constantBufferBindings)
        out << " bindcb(" << b.name << " " << b.index << ")";
    if (sub.channelBindings.targetMask != 0)
        out << " bind" << Bindings(sub.channelBindings);
    out << "\n";
}

void DumpPass(std::ostringstream& out, const ParserBasePass& base) {
    // A UsePass is only a reference at this stage, so its name is all there is to print.
    if (base.passType == ParserBasePass::kUse) {
        out << "  usepass \"" << base.name << "\"\n";
        return;
    }
    if (base.passType == ParserBasePass::kGrab) {
        const auto& grab = static_cast<const ParserGrabPass&>(base);
        out << "  grabpass \"" << grab.name << "\" texture \"" << grab.textureName << "\" tags " << Tags(grab.tags)
            << "\n";
        return;
    }
    // The use and grab kinds have returned by now. static_cast checks nothing at run time, so a
    // new pass kind needs its own branch above this line.
    const auto& pass = static_cast<const ParserPass&>(base);
    out << "  pass \"" << pass.name << "\" lod " << pass.lod << " tags " << Tags(pass.tags) << "\n";
    // The state text brings its own leading space, and the line is left out when nothing differs
    // from the defaults.
    const std::string state = DumpRenderStateChanges(pass.state);
    if (!state.empty())
        out << "    state" << state << "\n";
    for (const ParserTextureStage& stage : pass.textureStages) {
        // A stage without a texture property holds -1, which has no name to look up and prints as
        // "-".
        out << "    stage " << (stage.textureProperty == -1 ? "-" : Orvex::FastPropertyName::GetName(stage.textureProperty))
            << " color " << Hex(stage.colorCombiner) << " alpha " << Hex(stage.alphaCombiner);
        if (stage.matrixProperty != -1)
            out << " matrix " << Orvex::FastPropertyName::GetName(stage.matrixProperty);
        if (stage.hasConstantColor)
            out << " constant " << Value(stage.constantColor);
        out << "\n";
    }
    for (int32_t slot = 0; slot < ParserPass::kProgramSlotCount; ++slot) {
        // Empty slots are skipped, but a program without sub-programs still gets its "program N"
        // line, so tests can tell the two apart.
        if (!pass.programs[slot])
            continue;
        out << "    program " << slot << "\n";
        for (const auto& sub : pass.programs[slot]->subPrograms)
            DumpSubProgram(out, *sub);
    }
}

void DumpProperty(std::ostringstream& out, const ParserProperty& property) {
    // The four numbers are printed for every property type, textures included, where the tests
    // expect zeros.
    out << "property " << property.name << " \"" << property.description << "\" type " << property.type << " flags "
        << property.flags << " value (" << Float(property.value[0]) << "," << Float(property.value[1]) << ","
        << Float(property.value[2]) << "," << Float(property.value[3]) << ")";
    for (const std::string& attribute : property.attributes)
        out << " [" << attribute << "]";
    if (property.type == kParserPropertyTexture) {
        const ParserTextureDefault& t = property.textureDefault;
        out << " texture \"" << t.defaultTextureName << "\" dim " << t.dimension << " texgen " << t.texGenMode
            << " matrix \"" << t.matrixName << "\"";
    }
    out << "\n";
}

} // namespace

// Returns an empty string when the state equals the defaults. A command that sets a field to its
// default value is therefore invisible here.
std::string DumpRenderStateChanges(const ParserRenderState& state) {
    ParserRenderState defaults;
    defaults.SetDefaults();
    std::string text;
    for (const FloatField& f : kFloatFields)
        if (!Same(state.*f.field, defaults.*f.field))
            text += std::string(" ") + f.name + "=" + Value(state.*f.field);
    for (const VectorField& f : kVectorFields)
        if (!Same(state.*f.field, defaults.*f.field))
            text += std::string(" ") + f.name + "=" + Value(state.*f.field);
    for (const IntField& f : kIntFields)
        if (state.*f.field != defaults.*f.field)
            text += std::string(" ") + f.name + "=" + std::to_string(state.*f.field);
    // The two flags are printed when true, without a look at the defaults.
    if (state.lighting)
        text += " lighting";
    if (state.separateSpecular)
        text += " separateSpecular";
    if (state.channelBindings.targetMask != 0)
        text += " bind" + Bindings(state.channelBindings);
    return text;
}

std::string DumpParseTree(const ParserShader& shader) {
    std::ostringstream out;
    out << "shader \"" << shader.name << "\"";
    if (!shader.fallback.empty())
        out << " fallback \"" << shader.fallback << "\"";
    if (shader.fallbackOff)
        out << " fallback off";
    if (!shader.customEditor.empty())
        out << " editor \"" << shader.customEditor << "\"";
    for (const auto& [dependency, name] : shader.dependencies)
        out << " dependency \"" << dependency << "\"=\"" << name << "\"";
    out << "\n";
    // All properties come before the first sub-shader line.
    for (const ParserProperty& property : shader.properties)
        DumpProperty(out, property);
    for (const auto& subShader : shader.subShaders) {
        out << "subshader lod " << subShader->lod << " tags " << Tags(subShader->tags) << "\n";
        for (const auto& pass : subShader->passes)
            DumpPass(out, *pass);
    }
    return out.str();
}

} // namespace ShaderLang
