#include "Console/gx/ShaderGenerator.h"

#include "Console/gx/GXDrawRun.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Append(std::string& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    out += line;
}

// A declaration the program makes only when its body reads the name: an input declared is
// fetched for every vertex, and a uniform kept active is uploaded and bound at every draw that
// changes it, by the software rasteriser whether or not the body reads it.
struct Declaration {
    const char* name;
    const char* text;
};

// The vertex inputs at the locations the vertex arrays feed: 0 position, 1 normal, 2-3 colours,
// 4-11 texture coordinates.
const Declaration kVertexDeclarations[] = {
    {"aPos", "layout(location = 0) in vec3 aPos;\n"},
    {"aNrm", "layout(location = 1) in vec3 aNrm;\n"},
    {"aClr0", "layout(location = 2) in vec4 aClr0;\n"},
    {"aClr1", "layout(location = 3) in vec4 aClr1;\n"},
    {"aTex0", "layout(location = 4) in vec2 aTex0;\n"},
    {"aTex1", "layout(location = 5) in vec2 aTex1;\n"},
    {"aTex2", "layout(location = 6) in vec2 aTex2;\n"},
    {"aTex3", "layout(location = 7) in vec2 aTex3;\n"},
    {"aTex4", "layout(location = 8) in vec2 aTex4;\n"},
    {"aTex5", "layout(location = 9) in vec2 aTex5;\n"},
    {"aTex6", "layout(location = 10) in vec2 aTex6;\n"},
    {"aTex7", "layout(location = 11) in vec2 aTex7;\n"},
    {"uPosMtx", "uniform vec4 uPosMtx[3];\n"},
    {"uNrmMtx", "uniform vec3 uNrmMtx[3];\n"},
    {"uProj", "uniform mat4 uProj;\n"},
    {"uTexMtx", "uniform vec4 uTexMtx[24];\n"},
    {"uPostMtx", "uniform vec4 uPostMtx[24];\n"},
    {"uMat", "uniform vec4 uMat[2];\n"},
    {"uAmb", "uniform vec4 uAmb[2];\n"},
    {"uLightPos", "uniform vec3 uLightPos[8];\n"},
    {"uLightColor", "uniform vec4 uLightColor[8];\n"},
    {"uZScaleOffset", "uniform vec2 uZScaleOffset;\n"},
    {"uPosMtxRun", "uniform vec4 uPosMtxRun[192];\n"},
    {"uNrmMtxRun", "uniform vec3 uNrmMtxRun[192];\n"},
    {"uRun", "uniform ivec2 uRun;\n"},
};
static_assert(GXDrawRun::kMatrixRows == 192, "the run's uniform arrays hold three rows per draw");

const Declaration kFragmentDeclarations[] = {
    {"uTex", "uniform sampler2D uTex[8];\n"},
    {"uReg", "uniform vec4 uReg[4];\n"},
    {"uK", "uniform vec4 uK[4];\n"},
    {"uAlphaRef", "uniform vec2 uAlphaRef;\n"},
    {"uFog", "uniform vec2 uFog;\n"},
    {"uFogColor", "uniform vec4 uFogColor;\n"},
    {"uFogPlanes", "uniform vec2 uFogPlanes;\n"},
};

bool IsNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text names name as a whole word.
bool Names(const std::string& text, const char* name) {
    const size_t length = std::strlen(name);
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool startsWord = at == 0 || !IsNamePart(text[at - 1]);
        const bool endsWord = at + length == text.size() || !IsNamePart(text[at + length]);
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

void Declare(std::string& out, const std::string& body, std::span<const Declaration> declarations) {
    for (const Declaration& declaration : declarations) {
        if (Names(body, declaration.name)) {
            out += declaration.text;
        }
    }
}

// The body's start; the channels and coordinates are computed into these locals, and only those
// the fragment program reads leave the vertex program (WritePassedOut).
const char* kVertexMain = R"(void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 view = vec3(dot(uPosMtx[0], p), dot(uPosMtx[1], p), dot(uPosMtx[2], p));
    gl_Position = uProj * vec4(view, 1.0);
    // Depth d in [0, 1] becomes d * scale + offset: in clip space z' = scale (z + w) + (2 offset - 1) w.
    gl_Position.z = uZScaleOffset.x * (gl_Position.z + gl_Position.w) + (2.0 * uZScaleOffset.y - 1.0) * gl_Position.w;
    vec4 vColor[2] = vec4[2](vec4(0.0), vec4(0.0));
    vec3 vTex[8];
)";

// The view-space normal, for the lit channels and the coordinates made from it.
const char* kVertexNormal = R"(    vec3 normal = vec3(dot(uNrmMtx[0], aNrm), dot(uNrmMtx[1], aNrm), dot(uNrmMtx[2], aNrm));
    normal = dot(normal, normal) > 0.0 ? normalize(normal) : normal;
)";

// Replaces every from in text by to.
void ReplaceAll(std::string& text, const char* from, const char* to) {
    const size_t length = std::strlen(from);
    const size_t replacement = std::strlen(to);
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + replacement)) {
        text.replace(at, length, to);
    }
}

// A run's program reads the matrices of each vertex's draw: the run's vertices lie back to back,
// the same number per draw, from uRun.x on. The same rows and the same products as a single
// draw's, so a draw's pixels do not change with the run it is drawn in.
void ReadRunMatrices(std::string& body) {
    ReplaceAll(body, "uPosMtx[", "uPosMtxRun[m + ");
    ReplaceAll(body, "uNrmMtx[", "uNrmMtxRun[m + ");
    const char* start = "void main() {\n";
    body.insert(std::strlen(start), "    int m = 3 * ((gl_VertexID - uRun.x) / uRun.y);\n");
}

// Whether one of the stage's inputs is the colour or alpha argument given (their indices in
// kColorArgs and kAlphaArgs).
bool Reads(const ShaderKey::Stage& stage, u8 color, u8 colorAlpha, u8 alpha) {
    for (int i = 0; i < 4; ++i) {
        const u8 c = stage.colorIn[i] & 15;
        if (c == color || c == colorAlpha || (stage.alphaIn[i] & 7) == alpha) {
            return true;
        }
    }
    return false;
}

bool ReadsTexture(const ShaderKey::Stage& stage) {
    return Reads(stage, GX_CC_TEXC, GX_CC_TEXA, GX_CA_TEXA);
}

bool ReadsRaster(const ShaderKey::Stage& stage) {
    return Reads(stage, GX_CC_RASC, GX_CC_RASA, GX_CA_RASA);
}

// Which rasterised colour (0 or 1) a stage reads; -1 for none. A colour no input of the stage
// takes is not read: the software rasteriser would still interpolate it for every pixel.
int RasColorOf(const ShaderKey& key, const ShaderKey::Stage& stage) {
    if (!ReadsRaster(stage)) {
        return -1;
    }
    if ((stage.channel == GX_COLOR0A0 || stage.channel == GX_COLOR1A1) && key.numChans > 0) {
        return stage.channel - GX_COLOR0A0;
    }
    if (stage.channel == GX_COLOR0 || stage.channel == GX_COLOR1 || stage.channel == GX_ALPHA0 ||
        stage.channel == GX_ALPHA1) {
        return stage.channel % 2;
    }
    return -1;
}

// Which texture coordinate a stage samples with; -1 when it samples none, also where no input
// of the stage takes the texture (a sample per pixel for nothing).
int TexCoordOf(const ShaderKey::Stage& stage) {
    return stage.texMap < GX_MAX_TEXMAP && stage.texCoord < GX_MAX_TEXCOORD && ReadsTexture(stage) ? stage.texCoord
                                                                                                   : -1;
}

// Whether the coordinate's third component can be other than 1 (as WriteTexGen makes it): a
// 3x4 matrix's, or one normalised without a post-transform to set it back. Only such a
// coordinate is divided by it per pixel; the others pass as two components.
bool Projected(const ShaderKey& key, int k) {
    return key.texGenType[k] == GX_TG_MTX3x4 || (key.texGenNormalize[k] != 0 && key.texGenPost[k] == 0);
}

// The colours and coordinates the fragment program reads, and of those the ones the vertex
// program computes (the others keep their defaults as constants). Every varying costs the
// software rasteriser per vertex and per triangle, so none passes that no stage reads.
struct Passed {
    const ShaderKey* key;
    bool colorRead[2] = {};
    bool texRead[GX_MAX_TEXCOORD] = {};

    bool ColorPassed(int c) const { return colorRead[c] && c < key->numChans; }
    bool TexPassed(int k) const { return texRead[k] && k < key->numTexGens; }
    explicit Passed(const ShaderKey& of) : key(&of) {
        for (int s = 0; s < of.numTevStages && s < static_cast<int>(GX_MAX_TEVSTAGE); ++s) {
            const int color = RasColorOf(of, of.stages[s]);
            const int coord = TexCoordOf(of.stages[s]);
            if (color >= 0) {
                colorRead[color] = true;
            }
            if (coord >= 0) {
                texRead[coord] = true;
            }
        }
    }
};

void WritePassedDeclarations(std::string& out, const Passed& passed, bool vertex) {
    const char* direction = vertex ? "out" : "in";
    for (int c = 0; c < 2; ++c) {
        if (passed.ColorPassed(c)) {
            Append(out, "%s vec4 pColor%d;\n", direction, c);
        } else if (!vertex && passed.colorRead[c]) {
            Append(out, "const vec4 pColor%d = vec4(0.0);\n", c);
        }
    }
    for (int k = 0; k < int(GX_MAX_TEXCOORD); ++k) {
        if (passed.TexPassed(k)) {
            Append(out, "%s vec%d pTex%d;\n", direction, Projected(*passed.key, k) ? 3 : 2, k);
        } else if (!vertex && passed.texRead[k]) {
            Append(out, "const vec3 pTex%d = vec3(0.0, 0.0, 1.0);\n", k);
        }
    }
}

void WritePassedOut(std::string& out, const Passed& passed) {
    for (int c = 0; c < 2; ++c) {
        if (passed.ColorPassed(c)) {
            Append(out, "    pColor%d = vColor[%d];\n", c, c);
        }
    }
    for (int k = 0; k < int(GX_MAX_TEXCOORD); ++k) {
        if (passed.TexPassed(k)) {
            Append(out, "    pTex%d = vTex[%d]%s;\n", k, k, Projected(*passed.key, k) ? "" : ".xy");
        }
    }
}

// One channel part: index c of colour 0, colour 1, alpha 0, alpha 1.
void WriteChannel(std::string& out, const ShaderKey& key, int c) {
    const int color = c % 2;
    const bool alpha = c >= 2;
    const u8* ctl = key.channel[c];
    const char* part = alpha ? "a" : "rgb";
    const char* type = alpha ? "float" : "vec3";
    Append(out, "    {\n        %s mat = %s.%s;\n", type, ctl[2] == GX_SRC_VTX ? (color ? "aClr1" : "aClr0")
                                                               : (color ? "uMat[1]" : "uMat[0]"), part);
    if (ctl[0] != 0) {
        Append(out, "        %s light = %s.%s;\n", type,
               ctl[1] == GX_SRC_VTX ? (color ? "aClr1" : "aClr0") : (color ? "uAmb[1]" : "uAmb[0]"), part);
        for (int i = 0; i < 8; ++i) {
            if ((ctl[4] & (1 << i)) == 0) {
                continue;
            }
            Append(out, "        { vec3 l = uLightPos[%d] - view; float d = dot(normal, dot(l, l) > 0.0 ? normalize(l) : l);\n",
                   i);
            if (ctl[3] == GX_DF_NONE) {
                out += "          d = 1.0;\n";
            } else if (ctl[3] == GX_DF_CLAMP) {
                out += "          d = max(d, 0.0);\n";
            }
            Append(out, "          light += d * uLightColor[%d].%s; }\n", i, part);
        }
        out += "        mat *= clamp(light, 0.0, 1.0);\n";
    }
    Append(out, "        vColor[%d].%s = mat;\n    }\n", color, part);
}

void WriteTexGen(std::string& out, const ShaderKey& key, int i) {
    const u8 src = key.texGenSrc[i];
    const char* input = "vec4(0.0, 0.0, 1.0, 1.0)";
    char texInput[64];
    if (src == GX_TG_POS) {
        input = "p";
    } else if (src == GX_TG_NRM) {
        input = "vec4(aNrm, 1.0)";
    } else if (src >= GX_TG_TEX0 && src <= GX_TG_TEX7) {
        std::snprintf(texInput, sizeof(texInput), "vec4(aTex%d, 1.0, 1.0)", src - GX_TG_TEX0);
        input = texInput;
    }
    char third[48] = "1.0";
    if (key.texGenType[i] == GX_TG_MTX3x4) {
        std::snprintf(third, sizeof(third), "dot(uTexMtx[%d], s)", i * 3 + 2);
    }
    Append(out, "    { vec4 s = %s;\n      vec3 c = vec3(dot(uTexMtx[%d], s), dot(uTexMtx[%d], s), %s);\n", input,
           i * 3, i * 3 + 1, third);
    // The dual transform: normalised (a zero vector stays zero), then the post-transform
    // matrix. A 2x4 coordinate is never projected, whatever the post-transform's third row.
    if (key.texGenNormalize[i] != 0) {
        out += "      c = dot(c, c) > 0.0 ? normalize(c) : c;\n";
    }
    if (key.texGenPost[i] != 0) {
        char postThird[48] = "1.0";
        if (key.texGenType[i] == GX_TG_MTX3x4) {
            std::snprintf(postThird, sizeof(postThird), "dot(uPostMtx[%d], d)", i * 3 + 2);
        }
        Append(out, "      vec4 d = vec4(c, 1.0);\n      c = vec3(dot(uPostMtx[%d], d), dot(uPostMtx[%d], d), %s);\n",
               i * 3, i * 3 + 1, postThird);
    }
    Append(out, "      vTex[%d] = c; }\n", i);
}

// The output and the helpers every stage uses.
const char* kFragmentHelpers = R"(out vec4 fragColor;
// TEV values are integers over 255, 11-bit signed in the registers.
vec3 q(vec3 v) { return floor(v * 255.0 + 0.5) / 255.0; }
float q(float v) { return floor(v * 255.0 + 0.5) / 255.0; }
vec3 u8v(vec3 v) { return clamp(v, 0.0, 1.0); }
float u8v(float v) { return clamp(v, 0.0, 1.0); }
vec3 i8(vec3 v) { return floor(clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
float i8(float v) { return floor(clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
)";

const char* kFragmentMain = R"(void main() {
    vec4 regs[4] = vec4[4](uReg[0], uReg[1], uReg[2], uReg[3]);
    vec4 tex = vec4(0.0);
    vec4 ras = vec4(0.0);
    vec4 konst = vec4(0.0);
    vec3 ca, cb, cc, cd, cr;
    float aa, ab, ac, ad, ar;
)";

const char* kColorArgs[16] = {"regs[0].rgb", "vec3(regs[0].a)", "regs[1].rgb", "vec3(regs[1].a)",
                              "regs[2].rgb", "vec3(regs[2].a)", "regs[3].rgb", "vec3(regs[3].a)",
                              "tex.rgb",     "vec3(tex.a)",     "ras.rgb",     "vec3(ras.a)",
                              "vec3(1.0)",   "vec3(0.5)",       "konst.rgb",   "vec3(0.0)"};
const char* kAlphaArgs[8] = {"regs[0].a", "regs[1].a", "regs[2].a", "regs[3].a",
                             "tex.a",     "ras.a",     "konst.a",   "0.0"};
const char kChannelNames[4] = {'r', 'g', 'b', 'a'};

void WriteKonst(std::string& out, const ShaderKey::Stage& stage) {
    const u8 kc = stage.kColorSel;
    if (kc < 8) {
        Append(out, "    konst.rgb = vec3(%d.0 / 8.0);\n", 8 - kc);
    } else if (kc >= 12 && kc < 16) {
        Append(out, "    konst.rgb = uK[%d].rgb;\n", kc - 12);
    } else if (kc >= 16 && kc < 32) {
        Append(out, "    konst.rgb = vec3(uK[%d].%c);\n", kc % 4, kChannelNames[(kc - 16) / 4]);
    } else {
        out += "    konst.rgb = vec3(0.0);\n";
    }
    const u8 ka = stage.kAlphaSel;
    if (ka < 8) {
        Append(out, "    konst.a = %d.0 / 8.0;\n", 8 - ka);
    } else if (ka >= 16 && ka < 32) {
        Append(out, "    konst.a = uK[%d].%c;\n", ka % 4, kChannelNames[(ka - 16) / 4]);
    } else {
        out += "    konst.a = 0.0;\n";
    }
}

void WriteSources(std::string& out, const ShaderKey& key, const ShaderKey::Stage& stage) {
    const char r = kChannelNames[stage.rasSwap[0] & 3], g = kChannelNames[stage.rasSwap[1] & 3],
               b = kChannelNames[stage.rasSwap[2] & 3], a = kChannelNames[stage.rasSwap[3] & 3];
    const int color = RasColorOf(key, stage);
    if (color >= 0) {
        Append(out, "    ras = pColor%d.%c%c%c%c;\n", color, r, g, b, a);
    } else {
        out += "    ras = vec4(0.0);\n";
    }
    const int coord = TexCoordOf(stage);
    if (coord >= 0) {
        char at[96];
        if (coord < key.numTexGens && !Projected(key, coord)) {
            std::snprintf(at, sizeof(at), "pTex%d", coord);
        } else {
            std::snprintf(at, sizeof(at), "pTex%d.xy / (pTex%d.z != 0.0 ? pTex%d.z : 1.0)", coord, coord, coord);
        }
        Append(out, "    tex = texture(uTex[%d], %s).%c%c%c%c;\n", stage.texMap, at, kChannelNames[stage.texSwap[0] & 3],
               kChannelNames[stage.texSwap[1] & 3], kChannelNames[stage.texSwap[2] & 3],
               kChannelNames[stage.texSwap[3] & 3]);
    } else {
        out += "    tex = vec4(0.0);\n";
    }
    WriteKonst(out, stage);
}

const char* kBias[4] = {"0.0", "0.5", "-0.5", "0.0"};
const char* kScale[4] = {"1.0", "2.0", "4.0", "0.5"};

// Compare forms add c where a op b holds, on 8-bit values: one channel (R8), two read as a
// 16-bit number (GR16), three as 24 bits (BGR24) or each channel alone (RGB8; A8 for alpha).
std::string CompareCondition(u8 op) {
    const bool equal = (op & 1) != 0;
    const char* cmp = equal ? "==" : ">";
    char text[160];
    switch (op & ~1u) {
    case GX_TEV_COMP_R8_GT:
        std::snprintf(text, sizeof(text), "(i8(ca.r) %s i8(cb.r))", cmp);
        break;
    case GX_TEV_COMP_GR16_GT:
        std::snprintf(text, sizeof(text), "(dot(i8(ca.rg), vec2(1.0, 256.0)) %s dot(i8(cb.rg), vec2(1.0, 256.0)))",
                      cmp);
        break;
    default:
        std::snprintf(text, sizeof(text),
                      "(dot(i8(ca), vec3(1.0, 256.0, 65536.0)) %s dot(i8(cb), vec3(1.0, 256.0, 65536.0)))", cmp);
        break;
    }
    return text;
}

void WriteColorOp(std::string& out, const ShaderKey::Stage& stage) {
    const u8 op = stage.colorOp[0];
    if (op <= GX_TEV_SUB) {
        Append(out, "    cr = (cd %s mix(ca, cb, cc) + %s) * %s;\n", op == GX_TEV_SUB ? "-" : "+",
               kBias[stage.colorOp[1] & 3], kScale[stage.colorOp[2] & 3]);
    } else if ((op & ~1u) == GX_TEV_COMP_RGB8_GT) {
        Append(out, "    cr = cd + mix(vec3(0.0), cc, %s(i8(ca), i8(cb)));\n",
               (op & 1) ? "equal" : "greaterThan");
    } else {
        Append(out, "    cr = cd + (%s ? cc : vec3(0.0));\n", CompareCondition(op).c_str());
    }
    Append(out, "    cr = %s;\n", stage.colorOp[3] ? "clamp(q(cr), 0.0, 1.0)" : "clamp(q(cr), -1024.0 / 255.0, 1023.0 / 255.0)");
    Append(out, "    regs[%d].rgb = cr;\n", stage.colorOp[4] & 3);
}

void WriteAlphaOp(std::string& out, const ShaderKey::Stage& stage) {
    const u8 op = stage.alphaOp[0];
    if (op <= GX_TEV_SUB) {
        Append(out, "    ar = (ad %s mix(aa, ab, ac) + %s) * %s;\n", op == GX_TEV_SUB ? "-" : "+",
               kBias[stage.alphaOp[1] & 3], kScale[stage.alphaOp[2] & 3]);
    } else if ((op & ~1u) == GX_TEV_COMP_A8_GT) {
        Append(out, "    ar = ad + ((i8(aa) %s i8(ab)) ? ac : 0.0);\n", (op & 1) ? "==" : ">");
    } else {
        Append(out, "    ar = ad + (%s ? ac : 0.0);\n", CompareCondition(op).c_str());
    }
    Append(out, "    ar = %s;\n", stage.alphaOp[3] ? "clamp(q(ar), 0.0, 1.0)" : "clamp(q(ar), -1024.0 / 255.0, 1023.0 / 255.0)");
    Append(out, "    regs[%d].a = ar;\n", stage.alphaOp[4] & 3);
}

void WriteStage(std::string& out, const ShaderKey& key, int index) {
    const ShaderKey::Stage& stage = key.stages[index];
    Append(out, "    // stage %d\n", index);
    WriteSources(out, key, stage);
    Append(out, "    ca = u8v(%s);\n    cb = u8v(%s);\n    cc = u8v(%s);\n    cd = %s;\n",
           kColorArgs[stage.colorIn[0] & 15], kColorArgs[stage.colorIn[1] & 15], kColorArgs[stage.colorIn[2] & 15],
           kColorArgs[stage.colorIn[3] & 15]);
    Append(out, "    aa = u8v(%s);\n    ab = u8v(%s);\n    ac = u8v(%s);\n    ad = %s;\n",
           kAlphaArgs[stage.alphaIn[0] & 7], kAlphaArgs[stage.alphaIn[1] & 7], kAlphaArgs[stage.alphaIn[2] & 7],
           kAlphaArgs[stage.alphaIn[3] & 7]);
    WriteColorOp(out, stage);
    WriteAlphaOp(out, stage);
}

const char* CompareExpression(u8 comp, int ref) {
    static const char* kForms[2][8] = {
        {"false", "a < uAlphaRef.x", "a == uAlphaRef.x", "a <= uAlphaRef.x", "a > uAlphaRef.x", "a != uAlphaRef.x",
         "a >= uAlphaRef.x", "true"},
        {"false", "a < uAlphaRef.y", "a == uAlphaRef.y", "a <= uAlphaRef.y", "a > uAlphaRef.y", "a != uAlphaRef.y",
         "a >= uAlphaRef.y", "true"}};
    return kForms[ref][comp & 7];
}

void WriteAlphaTest(std::string& out, const ShaderKey& key) {
    if (key.alphaTest == 0) {
        return;
    }
    static const char* kOps[4] = {"&&", "||", "!=", "=="};
    Append(out, "    { float a = i8(result.a);\n      bool pass0 = %s;\n      bool pass1 = %s;\n",
           CompareExpression(key.alphaComp[0], 0), CompareExpression(key.alphaComp[1], 1));
    Append(out, "      if (!(pass0 %s pass1)) discard; }\n", kOps[key.alphaOp & 3]);
}

// The fog unit sees only the pixel's depth, so it rebuilds the eye distance from the near and
// far planes it was given: linearly for an orthographic projection, as the inverse of the
// perspective divide otherwise. Planes that match the projection give the true distance.
void WriteFogDepth(std::string& out, bool orthographic) {
    out += "    float zn = uFogPlanes.x, zf = uFogPlanes.y, z = gl_FragCoord.z;\n";
    if (orthographic) {
        out += "    float eyeZ = zn + z * (zf - zn);\n";
    } else {
        out += "    float den = zf - z * (zf - zn);\n";
        out += "    float eyeZ = den != 0.0 ? zn * zf / den : zf;\n";
    }
}

}  // namespace

std::string ShaderGenerator::VertexSource(const ShaderKey& key) {
    const Passed passed(key);
    // Only the channels and coordinates that leave the program are computed, so that the
    // inputs and uniforms only they read are not declared.
    std::string work;
    for (int c = 0; c < 4; ++c) {
        if (passed.ColorPassed(c % 2)) {
            WriteChannel(work, key, c);
        }
    }
    for (int i = 0; i < key.numTexGens; ++i) {
        if (passed.TexPassed(i)) {
            WriteTexGen(work, key, i);
        }
    }
    WritePassedOut(work, passed);
    std::string body = kVertexMain;
    if (Names(work, "normal")) {
        body += kVertexNormal;
    }
    body += work;
    body += "}\n";
    if (key.merged != 0) {
        ReadRunMatrices(body);
    }
    std::string out = "#version 330 core\n";
    Declare(out, body, kVertexDeclarations);
    WritePassedDeclarations(out, passed, true);
    out += body;
    return out;
}

std::string ShaderGenerator::FragmentSource(const ShaderKey& key) {
    std::string body = kFragmentMain;
    int lastColor = 0;
    int lastAlpha = 0;
    for (int s = 0; s < key.numTevStages; ++s) {
        WriteStage(body, key, s);
        lastColor = key.stages[s].colorOp[4] & 3;
        lastAlpha = key.stages[s].alphaOp[4] & 3;
    }
    // The last stage's outputs leave the TEV, whichever registers they were written to.
    Append(body, "    vec4 result = clamp(vec4(regs[%d].rgb, regs[%d].a), 0.0, 1.0);\n", lastColor, lastAlpha);
    WriteAlphaTest(body, key);
    if (key.fog == GX_FOG_LIN || key.fog == GX_FOG_ORTHO_LIN) {
        WriteFogDepth(body, key.fog == GX_FOG_ORTHO_LIN);
        body += "    float f = clamp((eyeZ - uFog.x) / (uFog.y != uFog.x ? uFog.y - uFog.x : 1.0), 0.0, 1.0);\n";
        body += "    result.rgb = mix(result.rgb, uFogColor.rgb, f);\n";
    }
    body += "    fragColor = result;\n}\n";
    std::string out = "#version 330 core\n";
    Declare(out, body, kFragmentDeclarations);
    out += kFragmentHelpers;
    WritePassedDeclarations(out, Passed(key), false);
    out += body;
    return out;
}
