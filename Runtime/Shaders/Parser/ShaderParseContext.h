// Runtime/Shaders/Parser/ShaderParseContext.h
#pragma once
// Everything one parse of a shader text works on: the scanner, the scope stack, the tree being
// built, the program slots of the open pass and the error list. The grammar's actions reach it
// as their parameter; one context lives for exactly one parse, so a failed parse leaves nothing
// behind for the next one.
#include "Runtime/Shaders/Parser/ParserPass.h"
#include "Runtime/Shaders/Parser/ParserProperty.h"
#include "Runtime/Shaders/Parser/ParserState.h"
#include "Runtime/Shaders/Parser/ShaderScanner.h"
#include "Runtime/Shaders/Parser/TempStringPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
class ShaderErrors;
}

namespace ShaderLang {

struct ParserShader;
struct ParserSubShader;

class ShaderParseContext {
public:
    using PassList = std::vector<std::unique_ptr<ParserBasePass>>;

    ShaderParseContext(int32_t renderer, Orvex::ShaderErrors& errors);
    ~ShaderParseContext();

    // True when the renderer has a sub-program name pattern that the name lacks.
    static bool SubProgramPlatformMismatch(int32_t renderer, const char* name);
    // ASCII letters only.
    static std::string UpperCase(const char* text);

    ParserState& Top() { return *m_States.back(); }
    void PushParserState();
    void PopParserState();
    // Copies the closed Material, Fog or Stencil block's own fields into the scope around it.
    void CloseBlock(void (ParserRenderState::*copyFields)(const ParserRenderState&));

    void SetShaderName(const char* name);
    void OpenPass();
    ParserBasePass* MakePass(std::vector<ParserTextureStage>* stages);
    ParserBasePass* MakeUsePass(const char* name);
    ParserSubShader* MakeSubShader(PassList* passes);
    void BindValidated(ParserChannelBindings& bindings, const char* source, int32_t target);
    void AddTexture(ParserProperties& properties, const char* name, const char* description, int32_t dimension,
                    const char* defaultTexture, ParserTextureDefault options, const PropertyAttributes& attributes);

    void StoreProgram(const char* type, ParserProgram* program);
    void BeginSubProgram(const char* name);
    void EndSubProgram(ParserProgram& program, ParserSubProgram* subProgram);
    // The sub-program lines; a skipped sub-program (null) takes them without effect.
    void AddVector(ParserSubProgram* subProgram, int32_t type, float index, const char* name, float count);
    void AddMatrix(ParserSubProgram* subProgram, int32_t type, float index, const char* name, float rows);
    void AddTexture(ParserSubProgram* subProgram, float index, const char* name, int32_t dimension, float sampler);
    void AddNextTexture(ParserSubProgram* subProgram, const char* name, int32_t dimension);

    void ReportParseError(const char* message);
    // The tree, handed over; null before the parse or once taken.
    std::unique_ptr<ParserShader> TakeRoot();

    int32_t renderer;
    Orvex::ShaderErrors& errors;
    TempStringPool strings;
    ShaderScanner scanner;
    std::unique_ptr<ParserShader> root;
    bool skipSubProgram = false;

private:
    std::vector<std::unique_ptr<ParserState>> m_States;
    std::unique_ptr<ParserProgram> m_ProgramSlots[ParserPass::kProgramSlotCount];
};

} // namespace ShaderLang
