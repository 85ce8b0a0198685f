/* The shader language's grammar; bison turns it into the parser at build time. */
%define api.pure full
%define api.prefix {shaderlang_}
%param {ShaderLang::ShaderParseContext* context}

%code requires {
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/ShaderValues.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {
class ShaderParseContext;
struct ParserBasePass;
struct ParserChannelBindings;
struct ParserGrabPass;
struct ParserProgram;
struct ParserProperty;
struct ParserSubProgram;
struct ParserSubShader;
struct ParserTextureDefault;
struct ParserTextureStage;
using PassList = std::vector<std::unique_ptr<ParserBasePass>>;
}
}

%code {
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/Parser/ParserNumber.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParseContext.h"

namespace {

using namespace ShaderLang;

int shaderlang_lex(SHADERLANG_STYPE* value, ShaderParseContext* context) {
    ShaderScanner::TokenValue token;
    const int kind = context->scanner.ScanShaderToken(token);
    if (kind == TokNumber)
        value->number = token.number;
    else if (kind == TokString || kind == TokIdentifier || kind == TokBracketName)
        value->text = token.text;
    else
        value->integer = token.integer;
    return kind;
}

void shaderlang_error(ShaderParseContext* context, const char* message) {
    context->ReportParseError(message);
}

FloatVal* Literal(float value) {
    return new FloatVal{value, -1};
}

FloatVal* PropertyRef(const char* name) {
    auto* value = new FloatVal{0.0f, -1};
    Orvex::FastPropertyName::Init(value->id, name);
    return value;
}

int32_t PropertyId(const char* name) {
    int32_t id = -1;
    Orvex::FastPropertyName::Init(id, name);
    return id;
}

VectorVal* MakeVector(FloatVal* x, FloatVal* y, FloatVal* z, FloatVal* w) {
    auto* value = new VectorVal{};
    FloatVal* parts[4] = {x, y, z, w};
    for (int i = 0; i < 4; ++i) {
        value->components[i] = *parts[i];
        delete parts[i];
    }
    return value;
}

template <typename T>
void Set(T& field, T* value) {
    field = *value;
    delete value;
}

ParserRenderState& State(ShaderParseContext* context) {
    return context->Top().state;
}

uint32_t CombinerWordOf(uint32_t a, uint32_t operation, uint32_t b, uint32_t scale) {
    return b | (operation << 8) | (a << 16) | (scale << 24);
}

std::array<float, 4>* MakeDefault(float x, float y, float z, float w) {
    return new std::array<float, 4>{x, y, z, w};
}

} // namespace
}

%union {
    int32_t integer;
    float number;
    const char* text;
    uint32_t combiner;
    ShaderLang::FloatVal* floatVal;
    ShaderLang::VectorVal* vectorVal;
    ShaderLang::ParserSubShader* subShader;
    ShaderLang::PassList* passes;
    ShaderLang::ParserBasePass* pass;
    ShaderLang::ParserGrabPass* grabPass;
    std::vector<ShaderLang::ParserProperty>* properties;
    std::vector<std::string>* texts;
    ShaderLang::ParserTextureDefault* textureDefault;
    std::array<float, 4>* vector4;
    ShaderLang::ShaderTagMap* tags;
    ShaderLang::ParserChannelBindings* bindings;
    ShaderLang::ParserTextureStage* stage;
    std::vector<ShaderLang::ParserTextureStage>* stages;
    ShaderLang::ParserProgram* program;
    ShaderLang::ParserSubProgram* subProgram;
}

%destructor { delete $$; } <floatVal> <vectorVal> <subShader> <passes> <pass> <grabPass> <properties> <texts>
%destructor { delete $$; } <textureDefault> <vector4> <tags> <bindings> <stage> <stages> <program> <subProgram>

%token TokProperties TokRange TokBind TokBindChannels TokTags TokLod TokShader TokSubShader TokCategory
%token TokFallback TokDependency TokCustomEditor TokOn TokOff TokSeparateSpecular TokOffset TokName TokZWrite
%token TokZTest TokAlphaTest TokFog TokStencil TokColorMask TokAlphaToMask TokCull TokMaterial TokAmbient
%token TokDiffuse TokSpecular TokEmission TokShininess TokBlend TokBlendOp TokColorMaterial TokColor TokLighting
%token TokPass TokGrabPass TokUsePass TokProgram TokSubProgram TokGpuProgramId TokSetTexture TokFloat TokVector
%token TokMatrix TokMatrixHalf TokKeywords TokConstBuffer TokBindCB TokSetBuffer TokVectorInt TokScalarInt
%token TokVectorBool TokScalarBool TokVectorHalf TokScalarHalf TokVectorShort TokScalarShort TokConstantColor
%token TokCombine TokOne TokQuad TokDouble TokLerp TokDot3 TokDot3Rgba TokLightmapMode TokTexGen TokMode
%token TokDensity TokRef TokReadMask TokWriteMask TokComp TokCompFront TokCompBack TokStencilPass TokStencilFail
%token TokStencilZFail TokPassFront TokFailFront TokZFailFront TokPassBack TokFailBack TokZFailBack
%token <integer> TokCullMode TokBlendFactor TokBlendOpValue TokCompareFunc TokTexGenMode TokColorMaskBits
%token <integer> TokVertexChannel TokFogMode TokCombinerSource TokTextureDimension TokColorMaterialMode TokStencilOp
%token <text> TokIdentifier TokString TokBracketName
%token <number> TokNumber

%type <subShader> subshader
%type <passes> pass_list
%type <pass> pass
%type <grabPass> grabpass_items
%type <properties> property_list
%type <texts> property_attributes keyword_list
%type <textureDefault> texture_options
%type <vector4> vector_default
%type <tags> tag_list
%type <bindings> bind_list
%type <floatVal> float_value blend_factor_value blend_op_value compare_value stencil_op_value cull_value
%type <floatVal> color_mask_value toggle_value
%type <integer> on_off combiner_source combiner_op combiner_scale
%type <vectorVal> color_value
%type <stages> texture_stage_list
%type <stage> texture_stage texture_stage_items
%type <combiner> combiner
%type <program> subprogram_list
%type <subProgram> subprogram_items

%start shader

%%

shader
    : TokShader TokString { context->SetShaderName($2); }
      '{' properties_block shader_items '}'
    ;

shader_items
    : %empty
    | shader_items category
    | shader_items subshader { context->root->subShaders.emplace_back($2); }
    | shader_items fallback_decl
    | shader_items custom_editor_decl
    ;

category
    : TokCategory '{' { context->PushParserState(); } state_list shader_items '}' { context->PopParserState(); }
    ;

subshader
    : TokSubShader '{' { context->PushParserState(); } pass_list '}' { $$ = context->MakeSubShader($4); }
    ;

pass_list
    : state_list pass { $$ = new PassList; $$->emplace_back($2); }
    | pass_list state_list pass { $$ = $1; $$->emplace_back($3); }
    ;

pass
    : TokPass '{' { context->OpenPass(); } state_list texture_stage_list '}' { $$ = context->MakePass($5); }
    | TokGrabPass '{' grabpass_items '}' { $$ = $3; }
    | TokUsePass TokString { $$ = context->MakeUsePass($2); }
    ;

grabpass_items
    : %empty { $$ = new ParserGrabPass; }
    | grabpass_items TokTags '{' tag_list '}' { $$ = $1; MergeShaderTags($$->tags, *$4); delete $4; }
    | grabpass_items TokName TokString { $$ = $1; $$->name = ShaderParseContext::UpperCase($3); }
    | grabpass_items TokString { $$ = $1; $$->textureName = $2; }
    ;

fallback_decl
    : TokFallback TokString { context->root->fallback = $2; }
    | TokFallback TokString ',' TokNumber { context->root->fallback = $2; }
    | TokFallback TokOff { context->root->fallbackOff = true; }
    | TokDependency TokString '=' TokString { context->root->dependencies.emplace_back($2, $4); }
    ;

custom_editor_decl
    : TokCustomEditor TokString { context->root->customEditor = $2; }
    ;

properties_block
    : %empty
    | TokProperties '{' property_list '}' { context->root->SetProperties(*$3); delete $3; }
    ;

property_list
    : %empty { $$ = new ParserProperties; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokColor ')' '=' vector_default
        { $$ = $1; AddColorProperty(*$$, $3, $5, $10->data(), *$2); delete $2; delete $10; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokFloat ')' '=' vector_default
        { $$ = $1; AddVectorProperty(*$$, $3, $5, $10->data(), *$2); delete $2; delete $10; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokVector ')' '=' vector_default
        { $$ = $1; AddVectorProperty(*$$, $3, $5, $10->data(), *$2); delete $2; delete $10; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokFloat ')' '=' TokNumber
        { $$ = $1; AddFloatProperty(*$$, $3, $5, $10, *$2); delete $2; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokRange '(' TokNumber ',' TokNumber ')' ')' '=' TokNumber
        { $$ = $1; AddRangeProperty(*$$, $3, $5, $15, $9, $11, *$2); delete $2; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokTextureDimension ')' '=' TokString
        { $$ = $1; context->AddTexture(*$$, $3, $5, $7, $10, ParserTextureDefault{}, *$2); delete $2; }
    | property_list property_attributes TokIdentifier '(' TokString ',' TokTextureDimension ')' '=' TokString '{' texture_options '}'
        { $$ = $1; context->AddTexture(*$$, $3, $5, $7, $10, *$12, *$2); delete $2; delete $12; }
    ;

property_attributes
    : %empty { $$ = new PropertyAttributes; }
    | property_attributes TokBracketName { $$ = $1; $$->push_back($2); }
    ;

texture_options
    : %empty { $$ = new ParserTextureDefault; }
    | texture_options TokTextureDimension { $$ = $1; $$->dimension = $2; }
    | texture_options TokTexGen TokTexGenMode { $$ = $1; $$->texGenMode = $3; }
    | texture_options TokMatrix TokBracketName { $$ = $1; $$->matrixName = $3; }
    | texture_options TokLightmapMode { $$ = $1; }
    ;

vector_default
    : '(' TokNumber ',' TokNumber ',' TokNumber ',' TokNumber ')' { $$ = MakeDefault($2, $4, $6, $8); }
    | '(' TokNumber ',' TokNumber ',' TokNumber ')' { $$ = MakeDefault($2, $4, $6, 1.0f); }
    ;

tag_list
    : %empty { $$ = new ShaderTagMap; }
    | tag_list TokIdentifier '=' TokIdentifier { $$ = $1; (*$$)[GetShaderTagID($2)] = GetShaderTagID($4); }
    | tag_list TokString '=' TokString { $$ = $1; (*$$)[GetShaderTagID($2)] = GetShaderTagID($4); }
    ;

bind_list
    : TokBind TokString ',' TokVertexChannel
        { $$ = new ParserChannelBindings; context->BindValidated(*$$, $2, $4); }
    | bind_list TokBind TokString ',' TokVertexChannel { $$ = $1; context->BindValidated(*$$, $3, $5); }
    ;

state_list
    : %empty
    | state_list state_item
    ;

state_item
    : TokLod TokNumber { context->Top().lod = FloatToIntSaturated($2); }
    | TokName TokString { context->Top().name = ShaderParseContext::UpperCase($2); }
    | TokTags '{' tag_list '}' { MergeShaderTags(context->Top().tags, *$3); delete $3; }
    | TokBindChannels '{' bind_list '}' { State(context).channelBindings.Merge(*$3); delete $3; }
    | TokColor color_value { Set(State(context).color, $2); }
    | TokLighting on_off { State(context).lighting = $2 != 0; }
    | TokSeparateSpecular on_off { State(context).separateSpecular = $2 != 0; }
    | TokAlphaToMask toggle_value { Set(State(context).alphaToMask, $2); }
    | TokZWrite toggle_value { Set(State(context).zWrite, $2); }
    | TokZTest compare_value { Set(State(context).zTest, $2); }
    | TokZTest TokOn { State(context).zTest = MakeFloatVal(4.0f); }
    | TokZTest TokOff { State(context).zTest = MakeFloatVal(0.0f); }
    | TokAlphaTest compare_value float_value
        { Set(State(context).alphaTestFunction, $2); Set(State(context).alphaTestReference, $3); }
    | TokAlphaTest TokOn float_value
        { State(context).alphaTestFunction = MakeFloatVal(4.0f); Set(State(context).alphaTestReference, $3); }
    | TokAlphaTest TokOff { State(context).alphaTestFunction = MakeFloatVal(0.0f); }
    | TokCull cull_value { Set(State(context).cull, $2); }
    | TokCull TokOff { State(context).cull = MakeFloatVal(0.0f); }
    | TokColorMask color_mask_value { Set(State(context).colorMask, $2); }
    | TokColorMaterial TokColorMaterialMode { State(context).colorMaterial = $2; }
    | TokBlend blend_factor_value blend_factor_value ',' blend_factor_value blend_factor_value
        {
            ParserRenderState& state = State(context);
            Set(state.blendSrc, $2);
            Set(state.blendDst, $3);
            Set(state.blendSrcAlpha, $5);
            Set(state.blendDstAlpha, $6);
        }
    | TokBlend blend_factor_value blend_factor_value
        {
            ParserRenderState& state = State(context);
            state.blendSrcAlpha = *$2;
            state.blendDstAlpha = *$3;
            Set(state.blendSrc, $2);
            Set(state.blendDst, $3);
        }
    | TokBlend TokOff
        {
            ParserRenderState& state = State(context);
            state.blendSrc = state.blendSrcAlpha = MakeFloatVal(1.0f);
            state.blendDst = state.blendDstAlpha = MakeFloatVal(0.0f);
        }
    | TokBlendOp blend_op_value ',' blend_op_value
        { Set(State(context).blendOp, $2); Set(State(context).blendOpAlpha, $4); }
    | TokBlendOp blend_op_value { State(context).blendOpAlpha = *$2; Set(State(context).blendOp, $2); }
    | TokOffset float_value ',' float_value
        { Set(State(context).offsetFactor, $2); Set(State(context).offsetUnits, $4); }
    | TokGpuProgramId TokNumber { State(context).gpuProgramId = FloatToIntSaturated($2); }
    | TokMaterial '{' { context->PushParserState(); } material_items '}'
        { context->CloseBlock(&ParserRenderState::CopyMaterialFrom); }
    | TokFog '{' { context->PushParserState(); } fog_items '}'
        { context->CloseBlock(&ParserRenderState::CopyFogFrom); }
    | TokStencil '{' { context->PushParserState(); } stencil_items '}'
        { context->CloseBlock(&ParserRenderState::CopyStencilFrom); }
    | TokProgram TokString '{' subprogram_list '}' { context->StoreProgram($2, $4); }
    ;

material_items
    : %empty
    | material_items TokAmbient color_value { Set(State(context).materialAmbient, $3); }
    | material_items TokDiffuse color_value { Set(State(context).materialDiffuse, $3); }
    | material_items TokSpecular color_value { Set(State(context).materialSpecular, $3); }
    | material_items TokEmission color_value { Set(State(context).materialEmission, $3); }
    | material_items TokShininess float_value { Set(State(context).shininess, $3); }
    ;

fog_items
    : %empty
    | fog_items TokColor color_value { Set(State(context).fogColor, $3); }
    | fog_items TokMode TokFogMode { State(context).fogMode = $3; }
    | fog_items TokDensity float_value { Set(State(context).fogDensity, $3); }
    | fog_items TokRange float_value ',' float_value { Set(State(context).fogStart, $3); Set(State(context).fogEnd, $5); }
    ;

stencil_items
    : %empty
    | stencil_items TokRef float_value { Set(State(context).stencilRef, $3); }
    | stencil_items TokReadMask float_value { Set(State(context).stencilReadMask, $3); }
    | stencil_items TokWriteMask float_value { Set(State(context).stencilWriteMask, $3); }
    | stencil_items TokComp compare_value { Set(State(context).stencilComp, $3); }
    | stencil_items TokStencilPass stencil_op_value { Set(State(context).stencilPass, $3); }
    | stencil_items TokStencilFail stencil_op_value { Set(State(context).stencilFail, $3); }
    | stencil_items TokStencilZFail stencil_op_value { Set(State(context).stencilZFail, $3); }
    | stencil_items TokCompFront compare_value { Set(State(context).stencilCompFront, $3); }
    | stencil_items TokPassFront stencil_op_value { Set(State(context).stencilPassFront, $3); }
    | stencil_items TokFailFront stencil_op_value { Set(State(context).stencilFailFront, $3); }
    | stencil_items TokZFailFront stencil_op_value { Set(State(context).stencilZFailFront, $3); }
    | stencil_items TokCompBack compare_value { Set(State(context).stencilCompBack, $3); }
    | stencil_items TokPassBack stencil_op_value { Set(State(context).stencilPassBack, $3); }
    | stencil_items TokFailBack stencil_op_value { Set(State(context).stencilFailBack, $3); }
    | stencil_items TokZFailBack stencil_op_value { Set(State(context).stencilZFailBack, $3); }
    ;

float_value
    : TokNumber { $$ = Literal($1); }
    | TokBracketName { $$ = PropertyRef($1); }
    ;

blend_factor_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokBlendFactor { $$ = Literal(static_cast<float>($1)); }
    ;

blend_op_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokBlendOpValue { $$ = Literal(static_cast<float>($1)); }
    ;

compare_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokCompareFunc { $$ = Literal(static_cast<float>($1)); }
    ;

stencil_op_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokStencilOp { $$ = Literal(static_cast<float>($1)); }
    ;

cull_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokCullMode { $$ = Literal(static_cast<float>($1)); }
    ;

color_mask_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokColorMaskBits { $$ = Literal(static_cast<float>($1)); }
    | TokOff { $$ = Literal(0.0f); }
    ;

toggle_value
    : TokBracketName { $$ = PropertyRef($1); }
    | TokOn { $$ = Literal(1.0f); }
    | TokOff { $$ = Literal(0.0f); }
    ;

on_off
    : TokOn { $$ = 1; }
    | TokOff { $$ = 0; }
    ;

color_value
    : '(' float_value ',' float_value ',' float_value ',' float_value ')' { $$ = MakeVector($2, $4, $6, $8); }
    | '(' float_value ',' float_value ',' float_value ')' { $$ = MakeVector($2, $4, $6, Literal(1.0f)); }
    | TokBracketName { $$ = new VectorVal{}; $$->id = PropertyId($1); }
    ;

texture_stage_list
    : %empty { $$ = new std::vector<ParserTextureStage>; }
    | texture_stage_list texture_stage { $$ = $1; $$->push_back(*$2); delete $2; }
    ;

texture_stage
    : TokSetTexture TokBracketName { $$ = new ParserTextureStage; $$->textureProperty = PropertyId($2); }
    | TokSetTexture TokBracketName '{' texture_stage_items '}' { $$ = $4; $$->textureProperty = PropertyId($2); }
    ;

texture_stage_items
    : %empty { $$ = new ParserTextureStage; }
    | texture_stage_items TokConstantColor color_value
        { $$ = $1; Set($$->constantColor, $3); $$->hasConstantColor = true; }
    | texture_stage_items TokCombine combiner { $$ = $1; $$->colorCombiner = $$->alphaCombiner = $3; }
    | texture_stage_items TokCombine combiner ',' combiner
        { $$ = $1; $$->colorCombiner = $3; $$->alphaCombiner = $5 | 0x00040004u; }
    | texture_stage_items TokMatrix TokBracketName { $$ = $1; $$->matrixProperty = PropertyId($3); }
    ;

combiner
    : combiner_source combiner_scale { $$ = CombinerWordOf($1, 0, 0, $2); }
    | combiner_source '*' combiner_source combiner_scale { $$ = CombinerWordOf($1, 1, $3, $4); }
    | combiner_source combiner_op combiner_source combiner_scale { $$ = CombinerWordOf($1, $2, $3, $4); }
    | combiner_source '*' combiner_source '+' combiner_source combiner_scale
        { $$ = CombinerWordOf($1, $3 | 0xA0u, $5, $6); }
    | combiner_source '*' combiner_source '+' '-' combiner_source combiner_scale
        { $$ = CombinerWordOf($1, $3 | 0xC0u, $6, $7); }
    | combiner_source '*' combiner_source '-' combiner_source combiner_scale
        { $$ = CombinerWordOf($1, $3 | 0xE0u, $5, $6); }
    ;

combiner_source
    : TokCombinerSource { $$ = $1; }
    | TokOne '-' TokCombinerSource { $$ = $3 | 8; }
    ;

combiner_op
    : '+' { $$ = 2; }
    | '+' '-' { $$ = 3; }
    | '-' { $$ = 4; }
    | TokDot3 { $$ = 6; }
    | TokDot3Rgba { $$ = 7; }
    | TokLerp '(' TokCombinerSource ')' { $$ = 0x80 | $3; }
    ;

combiner_scale
    : %empty { $$ = 1; }
    | TokDouble { $$ = 2; }
    | TokQuad { $$ = 4; }
    ;

subprogram_list
    : %empty { $$ = new ParserProgram; }
    | subprogram_list TokSubProgram TokString '{' { context->BeginSubProgram($3); } subprogram_items '}'
        { $$ = $1; context->EndSubProgram(*$$, $6); }
    | subprogram_list TokSubProgram '{' subprogram_items '}' { $$ = $1; context->EndSubProgram(*$$, $4); }
    ;

subprogram_items
    : %empty { $$ = context->skipSubProgram ? nullptr : new ParserSubProgram; }
    | subprogram_items TokString { $$ = $1; if ($$) $$->text = $2; }
    | subprogram_items TokBind TokString TokVertexChannel
        { $$ = $1; if ($$) $$->channelBindings.Bind(Orvex::ShaderChannelFromName($3), $4, false, nullptr); }
    | subprogram_items TokFloat TokNumber TokBracketName { $$ = $1; context->AddVector($$, 0, $3, $4, 1.0f); }
    | subprogram_items TokVector TokNumber TokBracketName { $$ = $1; context->AddVector($$, 0, $3, $4, 4.0f); }
    | subprogram_items TokScalarInt TokNumber TokBracketName { $$ = $1; context->AddVector($$, 1, $3, $4, 1.0f); }
    | subprogram_items TokScalarBool TokNumber TokBracketName { $$ = $1; context->AddVector($$, 2, $3, $4, 1.0f); }
    | subprogram_items TokScalarHalf TokNumber TokBracketName { $$ = $1; context->AddVector($$, 3, $3, $4, 1.0f); }
    | subprogram_items TokScalarShort TokNumber TokBracketName { $$ = $1; context->AddVector($$, 4, $3, $4, 1.0f); }
    | subprogram_items TokVector TokNumber TokBracketName TokNumber { $$ = $1; context->AddVector($$, 0, $3, $4, $5); }
    | subprogram_items TokVectorInt TokNumber TokBracketName TokNumber { $$ = $1; context->AddVector($$, 1, $3, $4, $5); }
    | subprogram_items TokVectorBool TokNumber TokBracketName TokNumber { $$ = $1; context->AddVector($$, 2, $3, $4, $5); }
    | subprogram_items TokVectorHalf TokNumber TokBracketName TokNumber { $$ = $1; context->AddVector($$, 3, $3, $4, $5); }
    | subprogram_items TokVectorShort TokNumber TokBracketName TokNumber { $$ = $1; context->AddVector($$, 4, $3, $4, $5); }
    | subprogram_items TokMatrix TokNumber TokBracketName { $$ = $1; context->AddMatrix($$, 0, $3, $4, 4.0f); }
    | subprogram_items TokMatrixHalf TokNumber TokBracketName { $$ = $1; context->AddMatrix($$, 3, $3, $4, 4.0f); }
    | subprogram_items TokMatrix TokNumber TokBracketName TokNumber { $$ = $1; context->AddMatrix($$, 0, $3, $4, $5); }
    | subprogram_items TokMatrixHalf TokNumber TokBracketName TokNumber { $$ = $1; context->AddMatrix($$, 3, $3, $4, $5); }
    | subprogram_items TokSetTexture TokNumber TokBracketName TokTextureDimension
        { $$ = $1; context->AddTexture($$, $3, $4, $5, $3); }
    | subprogram_items TokSetTexture TokNumber TokBracketName TokTextureDimension TokNumber
        { $$ = $1; context->AddTexture($$, $3, $4, $5, $6); }
    | subprogram_items TokSetTexture TokBracketName TokTextureDimension
        { $$ = $1; context->AddNextTexture($$, $3, $4); }
    | subprogram_items TokKeywords '{' keyword_list '}' { $$ = $1; if ($$) $$->SetKeywords(*$4); delete $4; }
    | subprogram_items TokConstBuffer TokString TokNumber
        { $$ = $1; if ($$) $$->AddConstantBuffer($3, FloatToIntSaturated($4)); }
    | subprogram_items TokBindCB TokString TokNumber
        { $$ = $1; if ($$) $$->AddConstantBufferBinding($3, FloatToIntSaturated($4)); }
    | subprogram_items TokSetBuffer TokNumber TokBracketName
        { $$ = $1; if ($$) $$->AddBufferBinding($4, FloatToIntSaturated($3)); }
    ;

keyword_list
    : %empty { $$ = new std::vector<std::string>; }
    | keyword_list TokString { $$ = $1; $$->push_back($2); }
    ;

%%
