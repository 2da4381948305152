/*
 * Turns draw commands into GL calls. Draw first takes each command's state blocks, matrices and
 * textures into the current state, then places its vertices (streamed into the ring or found
 * through the display-list cache), sets the raster state only when it changed, binds textures and
 * draws with a program found from the state blocks. Uniform groups are uploaded to a program only
 * when their blocks' versions are new to it. Draws that can merge are gathered into a run and
 * drawn together when it is flushed, with each draw's matrices in uniform arrays; the run is
 * flushed before a command's state replaces the state it was opened in, and ReleaseGL,
 * ReleaseLevel and Destroy flush it first.
 */
#include "Console/gx/GXRenderer.h"

#include "Console/gx/TextureCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <bit>
#include <cstddef>

namespace {

// Indexed by the compare function & 7, in the console's order.
const GLenum kCompare[8] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// Destination alpha is the EFB's own under RGBA6; the other formats store no alpha, so it
// reads as 1.0 and those factors become constants.
GLenum BlendFactor(u32 factor, bool source, bool hasDstAlpha) {
    // source tells which side the factor is for: SRCCLR and INVSRCCLR name the other side's
    // colour, so in the source slot they become the destination colour and in the destination slot
    // the source colour. Unknown factors become GL_ZERO.
    switch (factor) {
    case GX_BL_ZERO:
        return GL_ZERO;
    case GX_BL_ONE:
        return GL_ONE;
    case GX_BL_SRCCLR:
        return source ? GL_DST_COLOR : GL_SRC_COLOR;
    case GX_BL_INVSRCCLR:
        return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
    case GX_BL_SRCALPHA:
        return GL_SRC_ALPHA;
    case GX_BL_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case GX_BL_DSTALPHA:
        return hasDstAlpha ? GL_DST_ALPHA : GL_ONE;
    case GX_BL_INVDSTALPHA:
        return hasDstAlpha ? GL_ONE_MINUS_DST_ALPHA : GL_ZERO;
    default:
        return GL_ZERO;
    }
}

// Indexed by the logic op & 15.
const GLenum kLogic[16] = {GL_CLEAR, GL_AND,  GL_AND_REVERSE, GL_COPY,         GL_AND_INVERTED, GL_NOOP,
                           GL_XOR,   GL_OR,   GL_NOR,         GL_EQUIV,        GL_INVERT,       GL_OR_REVERSE,
                           GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};

// The console's projection puts depth in [-1, 0] (near to far) after the divide; GL wants
// [-1, 1]: z' = 2z + w. Only the entries the hardware reads are used.
void GLProjection(const GXDrawState::Transform& state, float* out) {
    // The array is row-major (uploaded with transpose at the projection upload). Row 2 becomes 2 *
    // row 2 + row 3: under perspective row 3 is (0, 0, -1, 0), so out[10] = 2 * p[10] - 1 and
    // out[11] = 2 * p[11]; under orthographic row 3 is (0, 0, 0, 1), so out[10] = 2 * p[10] and
    // out[11] = 2 * p[11] + 1.
    const float* p = state.projection;
    std::fill(out, out + 16, 0.0f);
    out[0] = p[0];
    out[5] = p[5];
    out[10] = p[10];
    out[11] = p[11];
    if (state.projectionType == GX_PERSPECTIVE) {
        out[2] = p[2];
        out[6] = p[6];
        out[14] = -1.0f;
    } else {
        out[3] = p[3];
        out[7] = p[7];
        out[15] = 1.0f;
    }
    for (int column = 0; column < 4; ++column) {
        out[8 + column] = 2.0f * out[8 + column] + out[12 + column];
    }
}

// Ids below GX_TEXMTX0 pick a position matrix, ids up to GX_IDENTITY a texture matrix, both by id
// / 3 clamped to the last slot (id 6 is slot 2); anything else reads the 3x4 identity.
const float* TexGenMatrix(const GXDrawState::Transform& state, const GXDrawState::PosMatrices& matrices, u32 id) {
    static const float kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    if (id < GX_TEXMTX0) {
        return matrices.pos[std::min<u32>(id / 3, GXDrawState::kMatrixSlots - 1)];
    }
    if (id < GX_IDENTITY) {
        return state.texMatrix[std::min<u32>((id - GX_TEXMTX0) / 3, GXDrawState::kMatrixSlots - 1)];
    }
    return kIdentity;
}

void ColorUniform(int location, const GXColor* colors, int count) {
    // A negative location means the program has no such uniform.
    if (location < 0) {
        return;
    }
    float values[32];
    // Each channel 0..255 becomes 0..1: 255 is 1.0, 128 about 0.502.
    for (int i = 0; i < count; ++i) {
        values[i * 4 + 0] = colors[i].r / 255.0f;
        values[i * 4 + 1] = colors[i].g / 255.0f;
        values[i * 4 + 2] = colors[i].b / 255.0f;
        values[i * 4 + 3] = colors[i].a / 255.0f;
    }
    glUniform4fv(location, count, values);
}

}  // namespace

// The absent-attribute defaults are set once; ReleaseGL and Destroy clear the flag so the next
// draw sets them again.
void GXRenderer::Prepare() {
    if (!absentDefaultsSet) {
        GXVertexArrays::SetAbsentDefaults();
        absentDefaultsSet = true;
    }
}

// The pixel block's version and the EFB height are compared with the command's settings because
// SetRasterState also reads blending, culling and point size from the pixel block and flips by the
// height. rasterSets counts only the sets that happen.
void GXRenderer::SetRasterStateIfChanged(const GXDrawCommand& command, u32 efbHeight) {
    RasterInputs now;
    now.command = GXRasterSettings::Of(command);
    now.pixelVersion = current.pixel->version;
    now.efbHeight = efbHeight;
    if (rasterSet && now == raster) {
        return;
    }
    raster = now;
    rasterSet = true;
    counts.rasterSets.fetch_add(1, std::memory_order_relaxed);
    SetRasterState(command, efbHeight);
}

void GXRenderer::SetRasterState(const GXDrawCommand& command, u32 efbHeight) {
    const GXDrawState::Pixel& draw = current.pixel->value;
    const float* v = command.viewport;
    // The console's origin is the top-left corner; GL's the bottom-left.
    gl.Viewport(GLint(v[0]), GLint(float(efbHeight) - v[1] - v[3]), GLsizei(v[2]), GLsizei(v[3]));
    // Viewport y flips from the top: with height 480, y 100 and height 200 the GL origin is 480 -
    // 100 - 200 = 180. Depth range is clamped to [0, 1].
    gl.DepthRange(std::clamp(v[4], 0.0f, 1.0f), std::clamp(v[5], 0.0f, 1.0f));
    const GXState::Rect& s = command.scissor;
    gl.Enable(GL_SCISSOR_TEST, true);
    // The scissor flips the same way as the viewport.
    gl.Scissor(GLint(s.x), GLint(efbHeight) - GLint(s.y) - GLint(s.height), GLsizei(s.width), GLsizei(s.height));

    // GL writes no depth with its test off; the console still updates depth then.
    gl.Enable(GL_DEPTH_TEST, command.zEnable || command.zUpdate);
    // With only zUpdate, the test passes everywhere, so depth is written for every fragment.
    if (command.zEnable || command.zUpdate) {
        gl.DepthFunc(command.zEnable ? kCompare[command.zFunc & 7] : GL_ALWAYS);
    }
    gl.DepthMask(command.zUpdate);
    gl.ColorMask(command.colorUpdate, command.alphaUpdate);

    // Blend is on for BLEND and SUBTRACT, the logic op only for LOGIC; any other mode turns both
    // off.
    gl.Enable(GL_BLEND, draw.blendMode == GX_BM_BLEND || draw.blendMode == GX_BM_SUBTRACT);
    gl.Enable(GL_COLOR_LOGIC_OP, draw.blendMode == GX_BM_LOGIC);
    if (draw.blendMode == GX_BM_BLEND) {
        gl.BlendEquation(GL_FUNC_ADD);
        gl.BlendFunc(BlendFactor(draw.blendSrc, true, command.hasDstAlpha),
                     BlendFactor(draw.blendDst, false, command.hasDstAlpha));
    } else if (draw.blendMode == GX_BM_SUBTRACT) {
        // Reverse subtract with factors one: destination minus source.
        gl.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        gl.BlendFunc(GL_ONE, GL_ONE);
    } else if (draw.blendMode == GX_BM_LOGIC) {
        gl.LogicOp(kLogic[draw.logicOp & 15]);
    }

    // The console's front faces are those whose vertices run clockwise as the viewer sees
    // them. The EFB is drawn upright (only the viewport origin moves), so that is GL's
    // clockwise too.
    gl.FrontFace(GL_CW);
    // Indexed by cullMode & 3; never read for GX_CULL_NONE, since culling is then off.
    static const GLenum kCull[4] = {GL_BACK, GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
    gl.Enable(GL_CULL_FACE, draw.cullMode != GX_CULL_NONE);
    if (draw.cullMode != GX_CULL_NONE) {
        gl.CullFace(kCull[draw.cullMode & 3]);
    }
    // The point size is no smaller than 1/6.
    gl.PointSize(std::max(draw.pointSize, 1.0f / 6.0f));
}

namespace {

// Texture coordinates generated through a position matrix change with every draw's matrices;
// through a texture matrix or none, only with the state.
bool TexMatricesFollowPosition(const GXDrawState::TexGens& draw) {
    // True when any coordinate generator reads a position matrix (id below GX_TEXMTX0).
    for (const GXDrawState::TexGen& texGen : draw.texGens) {
        if (texGen.matrix < GX_TEXMTX0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// held.matrices is the matricesCount the program last took, 0 for none; matricesCount rises each
// time a command carries matrices, so a different count means the renderer's matrices may have
// changed. Position matrices are 3 rows of 4 floats (12), normal 3 rows of 3 (9).
void GXRenderer::SetMatrixUniforms(ShaderCache::Program& program, bool texCoordsStale) {
    const GXDrawState::TexGens& draw = current.texGen->value;
    const GXDrawState::PosMatrices& matrices = currentMatrices;
    ProgramUniforms& held = program.held;
    const int* at = program.locations;
    const bool newMatrices = held.matrices != matricesCount;
    if (newMatrices) {
        const u32 slot = std::min<u32>(matrices.current / 3, GXDrawState::kMatrixSlots - 1);
        const float* pos = matrices.pos[slot];
        const float* nrm = matrices.nrm[slot];
        // Apart: a frame's draws move their position matrix and seldom the normal one.
        if (held.matrices == 0 || !std::equal(pos, pos + 12, held.pos)) {
            glUniform4fv(at[ShaderCache::PosMtx], 3, pos);
            std::copy(pos, pos + 12, held.pos);
        }
        if (held.matrices == 0 || !std::equal(nrm, nrm + 9, held.nrm)) {
            glUniform3fv(at[ShaderCache::NrmMtx], 3, nrm);
            std::copy(nrm, nrm + 9, held.nrm);
        }
        held.matrices = matricesCount;
    }
    // Texture matrices are sent again when the state moved (texCoordsStale), or when new matrices
    // arrived and some generator reads a position matrix.
    if (!texCoordsStale && !(newMatrices && TexMatricesFollowPosition(draw))) {
        return;
    }
    float texMatrices[GX_MAX_TEXCOORD * 12];
    for (u32 i = 0; i < GX_MAX_TEXCOORD; ++i) {
        const float* m = TexGenMatrix(current.transform->value, matrices, draw.texGens[i].matrix);
        std::copy(m, m + 12, texMatrices + i * 12);
        // A 2x4 matrix has no third row; its coordinates are not projected.
        if (draw.texGens[i].type == GX_TG_MTX3x4 && draw.texGens[i].matrix >= GX_IDENTITY) {
            std::fill(texMatrices + i * 12 + 8, texMatrices + i * 12 + 12, 0.0f);
            texMatrices[i * 12 + 10] = 1.0f;
        }
    }
    // All GX_MAX_TEXCOORD generators, three rows each, in one upload.
    glUniform4fv(at[ShaderCache::TexMtx], GX_MAX_TEXCOORD * 3, texMatrices);
}

// Counts one uploaded group in total and under its group.
void GXRenderer::Uploaded(ProgramUniforms::Group group) {
    counts.stateUploads.fetch_add(1, std::memory_order_relaxed);
    counts.groupUploads[group].fetch_add(1, std::memory_order_relaxed);
}

// Each group is uploaded only when held.Take answers true for its block versions. Returns whether
// the texture-coordinate group was stale, which SetMatrixUniforms needs to know whether to send
// the texture matrices too.
bool GXRenderer::SetStateUniforms(ShaderCache::Program& program) {
    ProgramUniforms& held = program.held;
    const int* at = program.locations;
    const GXDrawState::Transform& transform = current.transform->value;
    if (held.Take(ProgramUniforms::Projection, current.transform->version)) {
        Uploaded(ProgramUniforms::Projection);
        float projection[16];
        GLProjection(transform, projection);
        // GL_TRUE because GLProjection builds the matrix row-major.
        glUniformMatrix4fv(at[ShaderCache::Proj], 1, GL_TRUE, projection);
        glUniform2f(at[ShaderCache::ZScaleOffset], transform.zScale, transform.zOffset);
    }
    const bool texCoordsStale =
        held.Take(ProgramUniforms::TexCoords, current.transform->version, current.texGen->version);
    if (texCoordsStale) {
        Uploaded(ProgramUniforms::TexCoords);
        // Post matrices left at zero for ids outside [GX_PTTEXMTX0, GX_PTIDENTITY); the others
        // read slot (post - GX_PTTEXMTX0) / 3, clamped to the last slot.
        float postMatrices[GX_MAX_TEXCOORD * 12] = {};
        for (u32 i = 0; i < GX_MAX_TEXCOORD; ++i) {
            const u32 post = current.texGen->value.texGens[i].postMatrix;
            if (post >= GX_PTTEXMTX0 && post < GX_PTIDENTITY) {
                const float* m =
                    transform.postMatrix[std::min<u32>((post - GX_PTTEXMTX0) / 3, GXDrawState::kPostMatrixSlots - 1)];
                std::copy(m, m + 12, postMatrices + i * 12);
            }
        }
        // A program without post matrices has the location -1.
        if (at[ShaderCache::PostMtx] >= 0) {
            glUniform4fv(at[ShaderCache::PostMtx], GX_MAX_TEXCOORD * 3, postMatrices);
        }
    }
    if (held.Take(ProgramUniforms::Lighting, current.lights->version)) {
        Uploaded(ProgramUniforms::Lighting);
        const GXDrawState::Lights& draw = current.lights->value;
        ColorUniform(at[ShaderCache::Mat], draw.matColor, 2);
        ColorUniform(at[ShaderCache::Amb], draw.ambColor, 2);
        float lightPositions[GX_MAX_LIGHT * 3];
        GXColor lightColors[GX_MAX_LIGHT];
        for (u32 i = 0; i < GX_MAX_LIGHT; ++i) {
            std::copy(draw.lights[i].position, draw.lights[i].position + 3, lightPositions + i * 3);
            lightColors[i] = draw.lights[i].color;
        }
        glUniform3fv(at[ShaderCache::LightPos], GX_MAX_LIGHT, lightPositions);
        ColorUniform(at[ShaderCache::LightColor], lightColors, GX_MAX_LIGHT);
    }
    if (held.Take(ProgramUniforms::TevColors, current.tevColors->version)) {
        Uploaded(ProgramUniforms::TevColors);
        const GXDrawState::TevColors& tevColors = current.tevColors->value;
        // The TEV registers are already floats; the constant colours are bytes and go through
        // ColorUniform.
        glUniform4fv(at[ShaderCache::Reg], GX_MAX_TEVREG, &tevColors.tevRegisters[0][0]);
        ColorUniform(at[ShaderCache::Konst], tevColors.kColors, GX_MAX_KCOLOR);
    }
    if (held.Take(ProgramUniforms::Pixel, current.pixel->version)) {
        Uploaded(ProgramUniforms::Pixel);
        const GXDrawState::Pixel& pixel = current.pixel->value;
        // The two alpha references go as floats.
        glUniform2f(at[ShaderCache::AlphaRef], float(pixel.alphaRef[0]), float(pixel.alphaRef[1]));
        glUniform2f(at[ShaderCache::Fog], pixel.fogStart, pixel.fogEnd);
        ColorUniform(at[ShaderCache::FogColor], &pixel.fogColor, 1);
        glUniform2f(at[ShaderCache::FogPlanes], pixel.fogNear, pixel.fogFar);
    }
    return texCoordsStale;
}

// Four remembered programs, slot = alpha test + 2 * merged (alpha test and merged is slot 3). They
// stay valid only while the four key blocks' versions equal keyVersions; any change forgets all
// four. The cache may answer null, which callers check.
ShaderCache::Program* GXRenderer::FindProgram(bool withAlphaTest, bool merged) {
    const u64 versions[4] = {current.texGen->version, current.channels->version, current.tev->version,
                             current.pixel->version};
    if (!std::equal(versions, versions + 4, keyVersions)) {
        std::copy(versions, versions + 4, keyVersions);
        std::fill(lastFound, lastFound + 4, false);
    }
    // Slot 0 without either, 1 alpha test, 2 merged, 3 both.
    const int slot = (withAlphaTest ? 1 : 0) + (merged ? 2 : 0);
    if (!lastFound[slot]) {
        const ShaderKey::Blocks blocks{current.texGen->value, current.channels->value, current.tev->value,
                                       current.pixel->value};
        bool compiledNow = false;
        lastPrograms[slot] = cache.Find(ShaderKey::From(blocks, withAlphaTest, merged), compiledNow);
        lastFound[slot] = true;
        if (compiledNow) {
            // It was linked in use.
            gl.ForgetProgram();
        }
    }
    return lastPrograms[slot];
}

// Returns the first vertex's index in the ring buffer, as Append places the bytes by the layout's
// stride.
int GXRenderer::StreamVertices(std::span<const u8> vertices, const GXVertexLayout& layout) {
    BindStream(vertices.size(), layout);
    counts.streamedBytes.fetch_add(vertices.size(), std::memory_order_relaxed);
    return stream.Append(vertices, layout.Stride());
}

void GXRenderer::BindStream(size_t bytes, const GXVertexLayout& layout) {
    // Buffer(bytes) may replace the ring's buffer to fit the bytes; a new generation then shows
    // it.
    const u32 buffer = stream.Buffer(bytes);
    if (stream.Generation() != streamGeneration) {
        // A new buffer, perhaps under the old one's name: the arrays reading the old one go,
        // and what GL has bound is no longer known.
        streamGeneration = stream.Generation();
        streamArrays.Destroy();
        gl.Forget();
        // GL's remembered bindings were forgotten, so the raster state must be set again at the
        // next draw.
        rasterSet = false;
    }
    gl.BindVertexArray(streamArrays.Find(gl, buffer, layout));
    gl.BindArrayBuffer(buffer);
}

// The ring holds the place, so its buffer is the one bound for no more bytes.
int GXRenderer::ReadStreamedAgain(const GXStreamRing::Place& place, const GXVertexLayout& layout) {
    // The array for this layout over the ring's buffer is bound before the place is read again.
    // The first vertex is begin / stride: begin 960 with stride 32 is vertex 30.
    BindStream(0, layout);
    stream.ReadAgain(place);
    return int(place.begin / layout.Stride());
}

// Three routes: a plain command is one run of all its vertices, streamed; a display list either
// binds the cache's vertex array, reads back a place streamed before, or streams the decoded
// vertices and tells the cache where they went. No vertices means no runs, and Draw draws nothing.
GXRenderer::Placed GXRenderer::PlaceVertices(const GXDrawCommand& command) {
    Placed placed;
    std::span<const u8> streamed = command.vertices;
    GXVertexLayout layout = command.layout;
    if (command.list == nullptr) {
        // Vertex count is bytes / stride: 960 bytes of stride 32 give 30.
        single = {command.mode, 0, s32(command.vertices.size() / layout.Stride())};
        placed.runs = std::span<const GXDisplayListCache::Run>(&single, 1);
    } else {
        const GXDisplayListCache::Found found = lists.Find(command, gl, &stream);
        placed.runs = found.runs;
        if (found.vertexArray != 0) {
            gl.BindVertexArray(found.vertexArray);
            placed.first = found.first;
            return placed;
        }
        if (found.streamed) {
            placed.first = ReadStreamedAgain(found.place, found.layout);
            return placed;
        }
        streamed = lists.Decoded();
        layout = lists.DecodedLayout();
    }
    // Nothing to stream: an empty run list tells Draw to stop.
    if (streamed.empty()) {
        placed.runs = {};
        return placed;
    }
    placed.first = StreamVertices(streamed, layout);
    // The cache learns where the decoded list went, so a later call can read it again instead of
    // streaming it.
    if (command.list != nullptr) {
        lists.Streamed(stream.LastPlace());
    }
    return placed;
}

// Lists count whole triangles (7 vertices give 2), strips and fans count - 2 (5 give 3); lines and
// points count none.
u64 GXRenderer::TrianglesOf(u32 mode, s32 count) {
    switch (mode) {
    case GL_TRIANGLES:
        return count > 0 ? u64(count / 3) : 0;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
        return count > 2 ? u64(count - 2) : 0;
    default:
        return 0;
    }
}

void GXRenderer::CountTriangles(const Placed& placed) {
    u64 triangles = 0;
    for (const GXDisplayListCache::Run& run : placed.runs) {
        triangles += TrianglesOf(run.mode, run.count);
    }
    counts.drawnTriangles.fetch_add(triangles, std::memory_order_relaxed);
}

// Each run is drawn from placed.first plus its own offset. A null program draws nothing.
void GXRenderer::DrawPass(const Placed& placed, bool withAlphaTest) {
    ShaderCache::Program* program = FindProgram(withAlphaTest);
    if (program == nullptr) {
        return;
    }
    Use(*program);
    for (const GXDisplayListCache::Run& primitive : placed.runs) {
        GLDraw(primitive.mode, placed.first + primitive.first, primitive.count);
    }
}

void GXRenderer::Use(ShaderCache::Program& program) {
    // A bind is counted only when gl.UseProgram reports a change.
    if (gl.UseProgram(program.id)) {
        counts.programBinds.fetch_add(1, std::memory_order_relaxed);
    }
    // State uniforms go first: their answer tells whether the texture matrices must be sent again.
    SetMatrixUniforms(program, SetStateUniforms(program));
}

void GXRenderer::GLDraw(u32 mode, s32 first, s32 count) {
    glDrawArrays(mode, first, count);
    counts.glDraws.fetch_add(1, std::memory_order_relaxed);
}

// The current matrix id picks slot id / 3, clamped: id 9 is slot 3.
const float* GXRenderer::CurrentPosition() const {
    return currentMatrices.pos[std::min<u32>(currentMatrices.current / 3, GXDrawState::kMatrixSlots - 1)];
}

const float* GXRenderer::CurrentNormal() const {
    return currentMatrices.nrm[std::min<u32>(currentMatrices.current / 3, GXDrawState::kMatrixSlots - 1)];
}

// A run's program holds the matrices of kMaxDraws draws besides the uniforms of one draw
// (about 80 rows at most); GL promises only 256 rows, every context here gives far more.
bool GXRenderer::MergingAvailable() {
    // runUniforms caches the answer: 0 unknown, 1 available, 2 not. The limit is read once until
    // Destroy sets it back to 0.
    if (runUniforms == 0) {
        GLint components = 0;
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
        runUniforms = components >= GLint(4 * (2 * GXDrawRun::kMatrixRows + 128)) ? 1 : 2;
    }
    return runUniforms == 1;
}

bool GXRenderer::StartsRun(const GXDrawCommand& command) {
    // No run when merging is turned off, the command cannot merge, or the context lacks the
    // uniforms.
    if (!mergingAllowed.load(std::memory_order_acquire) || !GXDrawRun::Mergeable(command) || !MergingAvailable()) {
        return false;
    }
    const GXDrawState::Pixel& pixel = current.pixel->value;
    // A draw needing two passes, or whose texture coordinates follow the position matrix, is drawn
    // alone: a run draws once with one set of texture matrices.
    const bool twoPasses = pixel.zCompareBeforeTexturing && command.zUpdate && ShaderKey::AlphaTestActive(pixel);
    return !twoPasses && !TexMatricesFollowPosition(current.texGen->value);
}

// The ring must still be the run's buffer and must place this command's vertices right after the
// run's.
bool GXRenderer::RingContinues(const GXDrawCommand& command) const {
    return stream.Generation() == streamGeneration &&
           stream.Continues(command.vertices.size(), command.layout.Stride());
}

void GXRenderer::JoinRun(const GXDrawCommand& command) {
    // Triangles are counted as one draw of VerticesPerDraw vertices in the run's mode.
    single = {command.mode, 0, run.VerticesPerDraw()};
    CountTriangles({0, std::span<const GXDisplayListCache::Run>(&single, 1)});
    const int first = StreamVertices(command.vertices, command.layout);
    if (first != run.End()) {
        // Not where RingContinues promised: the run is drawn without it, and it starts the next
        // in the same state.
        FlushRun();
        run.Open(command, first, CurrentPosition(), CurrentNormal());
        return;
    }
    // Each draw adds its own position and normal matrices to the run; a full run is drawn at once.
    run.Add(CurrentPosition(), CurrentNormal());
    if (run.Full()) {
        FlushRun();
    }
}

// Draws the gathered run in one of three ways, then closes it.
void GXRenderer::FlushRun() {
    if (!run.IsOpen()) {
        return;
    }
    const float* pos = run.PositionRows();
    const float* nrm = run.NormalRows();
    const bool matricesCurrent =
        std::equal(pos, pos + 12, CurrentPosition()) && std::equal(nrm, nrm + 9, CurrentNormal());
    // One draw with the matrices still current is drawn the plain way.
    if (run.Draws() == 1 && matricesCurrent) {
        // Drawn as it would have been alone, the matrices it left held by the program.
        single = {run.Mode(), 0, run.VerticesPerDraw()};
        DrawPass({run.First(), std::span<const GXDisplayListCache::Run>(&single, 1)}, true);
    } else if (ShaderCache::Program* program = run.Draws() > 1 ? FindProgram(true, true) : nullptr) {
        DrawRun(*program);
    } else {
        DrawRunApart();
    }
    // Closed whichever way it was drawn, or if nothing could be drawn.
    run.Close();
}

void GXRenderer::DrawRun(ShaderCache::Program& program) {
    // The texture matrices follow no position matrix in a run: only the state changes them.
    Use(program);
    const int* at = program.locations;
    // Three rows per draw. One glDrawArrays covers every draw: four draws of six vertices are 24
    // vertices and 12 rows; the Run uniform gives the first vertex and vertices per draw.
    const GLsizei rows = GLsizei(3 * run.Draws());
    glUniform4fv(at[ShaderCache::PosMtxRun], rows, run.PositionRows());
    // A program without normals has no normal-matrix array.
    if (at[ShaderCache::NrmMtxRun] >= 0) {
        glUniform3fv(at[ShaderCache::NrmMtxRun], rows, run.NormalRows());
    }
    glUniform2i(at[ShaderCache::Run], run.First(), run.VerticesPerDraw());
    GLDraw(run.Mode(), run.First(), s32(run.Draws()) * run.VerticesPerDraw());
}

// One GL draw per member, each after loading its own matrices into the single-draw uniforms.
void GXRenderer::DrawRunApart() {
    ShaderCache::Program* program = FindProgram(true);
    if (program == nullptr) {
        return;
    }
    Use(*program);
    const int* at = program->locations;
    for (u32 draw = 0; draw < run.Draws(); ++draw) {
        glUniform4fv(at[ShaderCache::PosMtx], 3, run.PositionRows() + draw * 12);
        glUniform3fv(at[ShaderCache::NrmMtx], 3, run.NormalRows() + draw * 9);
        GLDraw(run.Mode(), run.First() + s32(draw) * run.VerticesPerDraw(), run.VerticesPerDraw());
    }
    // What the program holds is no longer known to match the renderer's matrices.
    program->held.matrices = 0;
}

// The framebuffer's second size is not read; only the EFB height is used, to flip the viewport and
// scissor.
void GXRenderer::Draw(const GXDrawCommand& command, u32 efbFramebuffer, u32, u32 efbHeight) {
    // The run is drawn with the state it was opened in, before this command's replaces it.
    if (run.IsOpen() && run.Decide(command, RingContinues(command)) == GXDrawRun::Decision::Flush) {
        FlushRun();
    }
    // What the command carries replaces what the ones before it brought, drawn or not.
    current.Receive(command.blocks);
    // matricesCount rises only when matrices are carried, so programs keep their held matrices
    // otherwise.
    if (command.matrixSlots != 0) {
        currentMatrices.CopySlots(command.matrices, command.matrixSlots);
        ++matricesCount;
    }
    // Visits the set bits, lowest first: carried &= carried - 1 clears the lowest, so 0b1010
    // visits maps 1 then 3.
    for (u32 carried = command.texturesCarried; carried != 0; carried &= carried - 1) {
        const u32 map = u32(std::countr_zero(carried));
        currentTextures[map] = command.textures[map];
    }
    // Every command reaches the list cache, including those that draw nothing.
    lists.Receive(command);
    // A run still open after Decide takes this command: no placing or state setting of its own.
    if (run.IsOpen()) {
        JoinRun(command);
        return;
    }
    // No vertices, an incomplete state or no framebuffer: the state is kept but nothing is drawn.
    if ((command.list == nullptr && command.vertices.empty()) || !current.Complete() || efbFramebuffer == 0) {
        return;
    }
    Prepare();
    gl.BindFramebuffer(efbFramebuffer);
    const Placed placed = PlaceVertices(command);
    if (placed.runs.empty()) {
        return;
    }
    CountTriangles(placed);
    SetRasterStateIfChanged(command, efbHeight);
    // Only the maps in the command's texture mask are bound.
    for (u32 map = 0; map < GX_MAX_TEXMAP; ++map) {
        if (command.textureMask & (1u << map)) {
            TextureCache::Get().Bind(currentTextures[map], map);
        }
    }
    // The run starts with this command's vertices already placed; its drawing waits for FlushRun.
    if (StartsRun(command)) {
        run.Open(command, placed.first, CurrentPosition(), CurrentNormal());
        return;
    }
    // Depth tested before texturing is also written where the alpha test then fails: a
    // depth pass without the test, then the colour where the depth now matches.
    const GXDrawState::Pixel& pixel = current.pixel->value;
    if (pixel.zCompareBeforeTexturing && command.zUpdate && ShaderKey::AlphaTestActive(pixel)) {
        gl.ColorMask(false, false);
        DrawPass(placed, false);
        gl.ColorMask(command.colorUpdate, command.alphaUpdate);
        gl.Enable(GL_DEPTH_TEST, true);
        gl.DepthFunc(GL_EQUAL);
        gl.DepthMask(false);
        // The next draw sets its own depth and masks again.
        rasterSet = false;
    }
    // The only pass, or the colour pass after the depth pass.
    DrawPass(placed, true);
}

// Flushes the run, then puts masks and enables back to GL's defaults and forgets every remembered
// binding, so the next draw sets all its state again.
void GXRenderer::ReleaseGL() {
    FlushRun();
    gl.DepthMask(true);
    gl.ColorMask(true, true);
    gl.Enable(GL_SCISSOR_TEST, false);
    gl.Enable(GL_BLEND, false);
    gl.Enable(GL_COLOR_LOGIC_OP, false);
    gl.BindVertexArray(0);
    gl.Forget();
    rasterSet = false;
    absentDefaultsSet = false;
    TextureCache::Get().ForgetBindings();
}

// Flushes the run before dropping the cached lists and every texture.
void GXRenderer::ReleaseLevel() {
    FlushRun();
    lists.Forget();
    TextureCache::Get().ReleaseAll();
}

// Returns every cache and the current state to empty, after flushing the run.
void GXRenderer::Destroy() {
    FlushRun();
    gl.Forget();
    rasterSet = false;
    lists.Destroy();
    current.Reset();
    currentMatrices = GXDrawState::PosMatrices();
    // Raised rather than zeroed: 0 marks a program holding no matrices.
    ++matricesCount;
    for (GXTexMapState& texture : currentTextures) {
        texture = GXTexMapState();
    }
    // The next FindProgram looks its programs up again.
    std::fill(keyVersions, keyVersions + 4, u64(0));
    std::fill(lastFound, lastFound + 4, false);
    runUniforms = 0;
    cache.Destroy();
    streamArrays.Destroy();
    stream.Destroy();
    absentDefaultsSet = false;
}
