// One frame of draws with two TEV stages and one texture: through our GX (immediate vertices,
// a matrix per draw, the render thread's generated program) against the same draws made
// directly in GL on the render thread's context, in the same run. Two shapes: 100 large draws of
// 100 triangles, and 2,000 small draws of 2 triangles (a quad each, as the race's billboards and
// HUD pieces): the second shows the cost per draw that a race pays hundreds of times a frame.
//
// Each side's frame ends with glFinish, so the rasteriser's work falls inside its window. The
// time counted is CPU time, not wall time: on a shared machine the wall clock measures the other
// programs as much as ours. Counters per frame, in milliseconds:
//   gx_cpu_ms, gl_cpu_ms: the whole process's CPU time (every thread: ours and the rasteriser's);
//     ratio = gx_cpu_ms / gl_cpu_ms, the whole frame's cost against direct GL;
//   gx_host_ms, gl_host_ms: the main and render threads' CPU time alone, our layer over GL
//     without the rasteriser; host_ratio = gx_host_ms / gl_host_ms;
//   gx_main_ms, gx_render_ms, gl_render_ms: that host time thread by thread, to tell which
//     side of the queue a cost is on;
//   programs_after_first_frame (must stay 0).

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/ShaderCache.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr u16 kTextureSide = 64;

// The frame's shape: how many draws, each of how many triangles.
struct Shape {
    int draws;
    int trianglesPerDraw;
    bool Small() const { return trianglesPerDraw < 10; }
};

struct Vertex {
    float position[3];
    u8 color[4];
    float texCoord[2];
};

// Small triangles scattered over the screen, so fill rate does not hide the per-draw cost; a
// small draw is one quad near the corner, which its matrix moves to a place of its own.
std::vector<Vertex> MakeVertices(const Shape& shape) {
    std::vector<Vertex> vertices;
    vertices.reserve(size_t(shape.trianglesPerDraw) * 3);
    const float size = shape.Small() ? 0.03f : 0.15f;
    for (int t = 0; t < shape.trianglesPerDraw; ++t) {
        const float x = -0.9f + 1.8f * float(t % 10) / 10.0f;
        const float y = -0.9f + 1.8f * float(t / 10) / 10.0f;
        const u8 shade = u8(t * 2);
        if (t % 2 == 1 && shape.Small()) {
            vertices.push_back({{x - 0.18f + size, y, -0.5f}, {0, 255, shade, 255}, {1, 0}});
            vertices.push_back({{x - 0.18f + size, y + size, -0.5f}, {255, shade, 0, 255}, {1, 1}});
            vertices.push_back({{x - 0.18f, y + size, -0.5f}, {shade, 0, 255, 255}, {0, 1}});
            continue;
        }
        vertices.push_back({{x, y, -0.5f}, {255, shade, 0, 255}, {0, 0}});
        vertices.push_back({{x + size, y, -0.5f}, {0, 255, shade, 255}, {1, 0}});
        vertices.push_back({{x, y + size, -0.5f}, {shade, 0, 255, 255}, {0, 1}});
    }
    return vertices;
}

void Translation(const Shape& shape, int draw, f32 (&matrix)[3][4]) {
    // Small draws spread over a grid of 50 × 40 places; large ones nearly overlap.
    const f32 dx = shape.Small() ? 0.036f * float(draw % 50) : 0.001f * float(draw % 10);
    const f32 dy = shape.Small() ? 0.045f * float((draw / 50) % 40) : 0.0f;
    const f32 m[3][4] = {{1, 0, 0, dx}, {0, 1, 0, dy}, {0, 0, 1, 0}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            matrix[r][c] = m[r][c];
        }
    }
}

std::vector<u8> MakeTexture() {
    // RGBA8 tiles; any content does, the sampling work is the same.
    std::vector<u8> texels(size_t(kTextureSide) * kTextureSide * 4);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = u8(i * 37);
    }
    return texels;
}

void SetUpGX(const GXTexObj& texture) {
    GXSetViewport(0, 0, 640, 480, 0, 1);
    GXSetScissor(0, 0, 640, 480);
    const f32 projection[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTevStages(2);
    // Stage 0: texture times vertex colour; stage 1: that times a constant colour.
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevOrder(GXTevStageID(1), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    GXSetTevKColor(GX_KCOLOR1, {200, 220, 255, 255});
    GXSetTevKColorSel(GXTevStageID(1), GXTevKColorSel(GX_TEV_KCSEL_K0 + 1));
    GXSetTevColorIn(GXTevStageID(1), GX_CC_ZERO, GX_CC_CPREV, GX_CC_KONST, GX_CC_ZERO);
    GXSetTevAlphaIn(GXTevStageID(1), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetTevColorOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
    GXSetFog(GX_FOG_NONE, 0, 0, 0, 0, {0, 0, 0, 0});
}

void RunOnRenderThread(std::function<void()> work) {
    GXDevice& device = GXDevice::Get();
    {
        HostAllocScope host;
        device.Thread().Enqueue(std::move(work));
    }
    device.Thread().Sync();
}

void DrawGXFrame(const Shape& shape, const std::vector<Vertex>& vertices) {
    f32 matrix[3][4];
    for (int draw = 0; draw < shape.draws; ++draw) {
        Translation(shape, draw, matrix);
        GXLoadPosMtxImm(matrix, GX_PNMTX0);
        GXBegin(GX_TRIANGLES, GX_VTXFMT1, u16(vertices.size()));
        for (const Vertex& v : vertices) {
            GXPosition3f32(v.position[0], v.position[1], v.position[2]);
            GXColor4u8(v.color[0], v.color[1], v.color[2], v.color[3]);
            GXTexCoord2f32(v.texCoord[0], v.texCoord[1]);
        }
        GXEnd();
    }
    RunOnRenderThread([] { glFinish(); });
}

// The direct GL side: its own frame buffer, program, buffers and texture on the render
// thread's context. Render thread only, except construction.
class DirectGL {
public:
    void Create(const std::vector<u8>& texels) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 640, 480);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 640, 480);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        program = Link();
        matrixLocation = glGetUniformLocation(program, "posMtx");
        konstLocation = glGetUniformLocation(program, "konst");
        mapLocation = glGetUniformLocation(program, "map");
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
        for (GLuint i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(i);
        }
        glBindVertexArray(0);
        // A unit our GX leaves alone, so its texture bindings stay as it believes them.
        glActiveTexture(GL_TEXTURE7);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glActiveTexture(GL_TEXTURE0);
    }

    void DrawFrame(const Shape& shape, const std::vector<Vertex>& vertices) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, 640, 480);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(mapLocation, 7);
        glUniform4f(konstLocation, 200 / 255.0f, 220 / 255.0f, 1.0f, 1.0f);
        f32 matrix[3][4];
        for (int draw = 0; draw < shape.draws; ++draw) {
            Translation(shape, draw, matrix);
            glUniformMatrix3x4fv(matrixLocation, 1, GL_FALSE, &matrix[0][0]);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        }
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);
        glFinish();
    }

    void Destroy() {
        glDeleteTextures(1, &texture);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }

private:
    static GLuint Shader(GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    static GLuint Link() {
        const GLuint vs = Shader(GL_VERTEX_SHADER,
                                 "#version 330 core\n"
                                 "layout(location = 0) in vec3 pos;\n"
                                 "layout(location = 1) in vec4 clr;\n"
                                 "layout(location = 2) in vec2 tex;\n"
                                 "uniform mat3x4 posMtx;\n"
                                 "out vec4 color; out vec2 uv;\n"
                                 "void main() { vec3 p = vec4(pos, 1.0) * posMtx;\n"
                                 "  gl_Position = vec4(p.xy, -p.z * 2.0 - 1.0, 1.0); color = clr; uv = tex; }\n");
        const GLuint fs = Shader(GL_FRAGMENT_SHADER,
                                 "#version 330 core\n"
                                 "uniform sampler2D map; uniform vec4 konst;\n"
                                 "in vec4 color; in vec2 uv; out vec4 result;\n"
                                 "void main() { vec4 prev = clamp(texture(map, uv) * color, 0.0, 1.0);\n"
                                 "  result = vec4(clamp(prev.rgb * konst.rgb, 0.0, 1.0), prev.a); }\n");
        const GLuint linked = glCreateProgram();
        glAttachShader(linked, vs);
        glAttachShader(linked, fs);
        glLinkProgram(linked);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return linked;
    }

    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
    GLuint program = 0;
    GLint matrixLocation = -1;
    GLint konstLocation = -1;
    GLint mapLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint texture = 0;
};

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The CPU clocks read at one moment: the whole process's, the main thread's and the render
// thread's.
struct CpuClocks {
    double process;
    double main;
    double render;

    static CpuClocks Read(clockid_t renderClock) {
        return {Milliseconds(CLOCK_PROCESS_CPUTIME_ID), Milliseconds(CLOCK_THREAD_CPUTIME_ID), Milliseconds(renderClock)};
    }
    double Host() const { return main + render; }
};

void BM_GXAgainstDirectGL(benchmark::State& state) {
    const Shape shape{int(state.range(0)), int(state.range(1))};
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GXInit(nullptr, 0);
    if (!GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    const std::vector<Vertex> vertices = MakeVertices(shape);
    std::vector<u8> texels = MakeTexture();
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), kTextureSide, kTextureSide, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    SetUpGX(texture);
    DirectGL direct;
    clockid_t renderClock = CLOCK_THREAD_CPUTIME_ID;
    RunOnRenderThread([&] {
        direct.Create(texels);
        pthread_getcpuclockid(pthread_self(), &renderClock);
    });

    // The first frame compiles the programs; none after it.
    DrawGXFrame(shape, vertices);
    RunOnRenderThread([&] { direct.DrawFrame(shape, vertices); });
    const u32 programsAfterFirstFrame = GXGetCompiledProgramCount();

    double gxTotal = 0;
    double glTotal = 0;
    double gxHost = 0;
    double glHost = 0;
    double gxMain = 0;
    double gxRender = 0;
    double glRender = 0;
    for (auto _ : state) {
        const CpuClocks start = CpuClocks::Read(renderClock);
        DrawGXFrame(shape, vertices);
        const CpuClocks middle = CpuClocks::Read(renderClock);
        RunOnRenderThread([&] { direct.DrawFrame(shape, vertices); });
        const CpuClocks end = CpuClocks::Read(renderClock);
        gxTotal += middle.process - start.process;
        glTotal += end.process - middle.process;
        gxHost += middle.Host() - start.Host();
        glHost += end.Host() - middle.Host();
        gxMain += middle.main - start.main;
        gxRender += middle.render - start.render;
        glRender += end.render - middle.render;
    }
    const double frames = double(state.iterations());
    state.counters["gx_cpu_ms"] = gxTotal / frames;
    state.counters["gl_cpu_ms"] = glTotal / frames;
    state.counters["ratio"] = glTotal > 0 ? gxTotal / glTotal : 0;
    state.counters["gx_host_ms"] = gxHost / frames;
    state.counters["gl_host_ms"] = glHost / frames;
    state.counters["gx_main_ms"] = gxMain / frames;
    state.counters["gx_render_ms"] = gxRender / frames;
    state.counters["gl_render_ms"] = glRender / frames;
    state.counters["host_ratio"] = glHost > 0 ? gxHost / glHost : 0;
    state.counters["programs_after_first_frame"] = double(GXGetCompiledProgramCount() - programsAfterFirstFrame);
    RunOnRenderThread([&] { direct.Destroy(); });
}

}  // namespace

BENCHMARK(BM_GXAgainstDirectGL)
    ->ArgNames({"draws", "triangles"})
    ->Args({100, 100})
    ->Args({2000, 2})
    ->Unit(benchmark::kMillisecond);
