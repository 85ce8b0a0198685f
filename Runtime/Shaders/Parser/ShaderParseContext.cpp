/*
 * Carries out the grammar's actions for one parse. Settings collect in a stack of scopes, each
 * starting as a copy of the one around it, and programs collect in slots until their pass closes.
 * Closing a pass or sub-shader copies the top scope into a tree node and pops it, so every such
 * close needs an earlier push. Raw pointers to lists and programs handed in by the grammar are
 * owned here from then on.
 */
#include "Runtime/Shaders/Parser/ShaderParseContext.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/Parser/ParserNumber.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParseError.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <cstring>
#include <utility>

namespace ShaderLang {

namespace {

// Slot 0 has no type name, which lets ProgramSlotOf start at 1 and return 0 for an unknown type.
const char* const kProgramTypes[ParserPass::kProgramSlotCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};

int32_t ProgramSlotOf(const char* type) {
    for (int32_t slot = 1; slot < ParserPass::kProgramSlotCount; ++slot)
        if (std::strcmp(type, kProgramTypes[slot]) == 0)
            return slot;
    return 0;
}

// The trailing space in "gles " keeps it from matching names that begin with "glesdesktop".
// Renderers without a pattern yield null, which the caller treats as no mismatch.
const char* SubProgramPattern(int32_t renderer) {
    switch (renderer) {
    case 0: return "opengl";
    case 1: return "d3d9";
    case 2: return "d3d11";
    case 3: return "ps3";
    case 6: return "xbox360";
    case 8: return "gles ";
    case 9: return "flash";
    case 10: return "glesdesktop ";
    case 12: return "psp2";
    case 13: return "ps4";
    case 14: return "xboxone";
    default: return nullptr;
    }
}

} // namespace

// The scanner is given the string pool, so the pool must stay declared before it in the class. The
// bottom scope holds the default state that all later scopes inherit.
ShaderParseContext::ShaderParseContext(int32_t rendererNumber, Orvex::ShaderErrors& errorList)
    : renderer(rendererNumber), errors(errorList), scanner(errorList, strings), root(std::make_unique<ParserShader>()) {
    auto bottom = std::make_unique<ParserState>();
    bottom->state.SetDefaults();
    m_States.push_back(std::move(bottom));
}

// Defined here because the header only forward-declares ParserShader, and destroying root needs
// the full type.
ShaderParseContext::~ShaderParseContext() = default;

// For renderer 2 a name containing "d3d11" gives false and one with only "d3d9" gives true; a null
// name is never a mismatch.
bool ShaderParseContext::SubProgramPlatformMismatch(int32_t renderer, const char* name) {
    const char* pattern = SubProgramPattern(renderer);
    return name != nullptr && pattern != nullptr && std::strstr(name, pattern) == nullptr;
}

std::string ShaderParseContext::UpperCase(const char* text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

void ShaderParseContext::PushParserState() {
    m_States.push_back(std::make_unique<ParserState>(Top()));
}

void ShaderParseContext::PopParserState() {
    // The bottom scope stays for the whole parse.
    if (m_States.size() > 1)
        m_States.pop_back();
}

// The block's scope is taken off the stack first so that Top() is the surrounding scope. Only the
// fields the given member function copies survive; other changes made in the block vanish with it.
// A scope must have been pushed for the block.
void ShaderParseContext::CloseBlock(void (ParserRenderState::*copyFields)(const ParserRenderState&)) {
    std::unique_ptr<ParserState> block = std::move(m_States.back());
    m_States.pop_back();
    (Top().state.*copyFields)(block->state);
}

void ShaderParseContext::SetShaderName(const char* name) {
    root->name = name;
    SetCurrentShaderName(name);
}

// Emptying the slots keeps programs stored before this pass from ending up in it.
void ShaderParseContext::OpenPass() {
    PushParserState();
    for (auto& slot : m_ProgramSlots)
        slot.reset();
}

// The scope reference dies with PopParserState, so everything is copied out before the pop. The
// stage list is emptied and deleted here; the caller must not touch it afterwards.
ParserBasePass* ShaderParseContext::MakePass(std::vector<ParserTextureStage>* stages) {
    auto* pass = new ParserPass;
    const ParserState& scope = Top();
    pass->name = scope.name;
    pass->state = scope.state;
    pass->tags = scope.tags;
    pass->lod = scope.lod;
    pass->textureStages = std::move(*stages);
    delete stages;
    for (int32_t slot = 0; slot < ParserPass::kProgramSlotCount; ++slot)
        pass->programs[slot] = std::move(m_ProgramSlots[slot]);
    PopParserState();
    return pass;
}

// Pops no scope, so it must not be paired with OpenPass.
ParserBasePass* ShaderParseContext::MakeUsePass(const char* name) {
    auto* pass = new ParserUsePass;
    pass->name = name;
    return pass;
}

// Takes over and deletes the list, and reads tags and lod before its scope is popped.
ParserSubShader* ShaderParseContext::MakeSubShader(PassList* passes) {
    auto* subShader = new ParserSubShader;
    subShader->tags = Top().tags;
    subShader->lod = Top().lod;
    subShader->passes = std::move(*passes);
    delete passes;
    PopParserState();
    return subShader;
}

void ShaderParseContext::BindValidated(ParserChannelBindings& bindings, const char* source, int32_t target) {
    bindings.Bind(Orvex::ShaderChannelFromName(source), target, true, &errors);
}

void ShaderParseContext::AddTexture(ParserProperties& properties, const char* name, const char* description,
                                    int32_t dimension, const char* defaultTexture, ParserTextureDefault options,
                                    const PropertyAttributes& attributes) {
    options.defaultTextureName = defaultTexture;
    options.dimension = dimension;
    AddTextureProperty(properties, name, description, options, attributes);
}

// Ownership is taken at once, so a program of unknown type is freed on the early return. On a
// duplicate the later one wins: a second "fp" is reported, then replaces the first in slot 2.
void ShaderParseContext::StoreProgram(const char* type, ParserProgram* program) {
    std::unique_ptr<ParserProgram> owned(program);
    const int32_t slot = ProgramSlotOf(type);
    const int32_t line = scanner.GetCurrentLine();
    if (slot == 0) {
        errors.AddShaderError("Shader program had errors", line, false, false);
        return;
    }
    if (m_ProgramSlots[slot])
        errors.AddShaderError(std::string("Shader program of type '") + type + "' already exists", line, false, false);
    m_ProgramSlots[slot] = std::move(owned);
}

void ShaderParseContext::BeginSubProgram(const char* name) {
    skipSubProgram = SubProgramPlatformMismatch(renderer, name);
}

// The sub-program is null when it was skipped, and then nothing is added. Clearing the flag keeps
// one skipped sub-program from affecting what follows.
void ShaderParseContext::EndSubProgram(ParserProgram& program, ParserSubProgram* subProgram) {
    if (subProgram)
        program.subPrograms.emplace_back(subProgram);
    skipSubProgram = false;
}

// Numbers reach the actions as floats, so index and count are converted to integers here.
void ShaderParseContext::AddVector(ParserSubProgram* subProgram, int32_t type, float index, const char* name, float count) {
    if (subProgram)
        subProgram->AddVectorParam(type, FloatToIntSaturated(index), FloatToIntSaturated(count), name);
}

void ShaderParseContext::AddMatrix(ParserSubProgram* subProgram, int32_t type, float index, const char* name, float rows) {
    if (subProgram)
        subProgram->AddMatrixParam(type, FloatToIntSaturated(index), name, FloatToIntSaturated(rows));
}

void ShaderParseContext::AddTexture(ParserSubProgram* subProgram, float index, const char* name, int32_t dimension,
                                    float sampler) {
    if (subProgram)
        subProgram->AddTextureParam(FloatToIntSaturated(index), name, dimension, FloatToIntSaturated(sampler));
}

void ShaderParseContext::AddNextTexture(ParserSubProgram* subProgram, const char* name, int32_t dimension) {
    if (!subProgram)
        return;
    // The running count serves as both texture index and sampler: with two textures present, the
    // next gets 2 for each.
    const auto next = static_cast<int32_t>(subProgram->textureParams.size());
    subProgram->AddTextureParam(next, name, dimension, next);
}

void ShaderParseContext::ReportParseError(const char* message) {
    ReportShaderParseError(errors, scanner.GetCurrentLine(), message);
}

// Leaves root null, so the tree can be taken only once.
std::unique_ptr<ParserShader> ShaderParseContext::TakeRoot() {
    return std::move(root);
}

} // namespace ShaderLang
