/*
 * Turns a list of draw commands into pixels on a 1280x720 canvas, either through SDL or by writing
 * straight into a software surface. A frame is collected from the world's components, sorted,
 * split into batches of neighbouring commands with equal state, then flushed batch by batch:
 * vertices become canvas pixels in reused arrays, off-canvas triangles drop out, and the rest is
 * drawn. With a software target, batch hashes decide how much of the last picture can stay. SDL
 * queues its drawing while the direct path writes at once, so the queue must be sent first.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Textures.h"

namespace bx {

namespace {

// Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 and so 128. Values outside
// 0..1 are clamped first, since the cast would wrap them.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Every field that Flush applies once per batch must be compared here, or a command would be drawn
// with its neighbour's state.
bool SameBatch(const DrawState& a, const DrawState& b) {
    return a.space == b.space && a.blend == b.blend && a.texture == b.texture && a.greyscale == b.greyscale &&
           a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h;
}

struct View {
    Vec2 center;
    float ppu = 36;
};

// Without a camera the world view is centred on 0,0 at 720 * 0.5 / 5 = 72 pixels per unit. Screen
// space gets the defaults, which the callers here do not read.
View ViewOf(const DrawState& state, const Camera* camera) {
    View view;
    if (state.space == DrawSpace::World) {
        if (camera) {
            view.center = camera->Center();
            view.ppu = camera->PixelsPerUnit();
        } else {
            view.ppu = kCanvasHeight * 0.5f / 5.0f;
        }
    }
    return view;
}

// Geometry is limited to this many pixels around the canvas before it is drawn: a shape
// millions of world units away (a particle flung at 1e30 units per second) must not reach the
// integer arithmetic of either rasteriser. A not-a-number position stays one, to be culled.
constexpr float kFarPixels = 4194304.0f;  // 2^22

// Infinities become the limit too. At 2^22 a float still steps by half a pixel, so clamped
// geometry keeps usable coordinates.
float Limit(float v) {
    return std::isnan(v) ? v : std::clamp(v, -kFarPixels, kFarPixels);
}

// A triangle that cannot cover any pixel of the canvas: wholly beyond one of its edges, or with
// a corner that is not a number.
bool OffCanvas(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    // One sum tests all six coordinates, because a not-a-number spreads through addition. Flush
    // passes positions already limited, so opposite infinities cannot make one here.
    if (std::isnan(a.x + a.y + b.x + b.y + c.x + c.y)) return true;
    // Only a triangle wholly past one edge is dropped; one that slips by a canvas corner outside
    // is kept and left to the rasteriser's clipping.
    return std::max({a.x, b.x, c.x}) < 0 || std::min({a.x, b.x, c.x}) > kCanvasWidth ||
           std::max({a.y, b.y, c.y}) < 0 || std::min({a.y, b.y, c.y}) > kCanvasHeight;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Room for the largest batch of a busy fight (every particle of an exchange in one batch), so
    // a frame never grows these.
    sdlVertices_.reserve(65536);
    // A quad takes four vertices and six indices, so 65536 vertices of quads need 98304 indices,
    // which fit.
    sdlIndices_.reserve(131072);
    batchStarts_.reserve(1024);
    Textures::AttachRenderer(sdl_);
}

// Detaches only while this renderer's SDL handle is the attached one, so destroying an old
// renderer leaves a newer one's attachment in place.
Renderer::~Renderer() {
    if (Textures::AttachedRenderer() == sdl_) Textures::AttachRenderer(nullptr);
}

void Renderer::RunPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Render) RenderWorld(world);
}

// Without a software target each frame is cleared and drawn whole. With one, the frame is either
// patched inside a dirty rectangle or rebuilt from the kept backdrop or the clear colour.
void Renderer::RenderWorld(World& world) {
    Camera* camera = Camera::Main(world);
    const Color background = camera ? camera->background : clearColor;
    SDL_Surface* target = raster_.target();
    // With a software target the clear waits: the old pixels may still be needed, and Clear would
    // also mark them as no longer the last frame.
    if (!target) Clear(background);
    list_.Clear();
    Collect(world, list_);
    for (auto& hook : hooks_) hook(list_);
    list_.Sort();
    if (!target) {
        Draw(list_, camera);
        return;
    }
    SplitBatches(list_);
    // The last entry of batchStarts_ is the command count, not a batch; an empty list therefore
    // gives 0 batches.
    const size_t batches = batchStarts_.size() - 1;
    // The frame starts from the clear colour on this target: both are part of every hash.
    uint64_t seed = StillPrefix::Mix(0, reinterpret_cast<uintptr_t>(target));
    seed = StillPrefix::MixBytes(seed, &background, sizeof background);
    // Drawing still queued in SDL has to reach the surface before its pixels are reused or
    // overwritten below.
    SyncSdl();
    const auto hashOf = [&](size_t b) { return BatchHash(list_, b, camera); };
    const size_t kept = still_.Begin(seed, batches, hashOf);
    stats_.commands = static_cast<uint32_t>(list_.commands().size());
    stats_.vertices = static_cast<uint32_t>(list_.vertices().size());
    stats_.batches = 0;
    // With the backdrop kept and the last frame still on the target, only the area of the
    // batches that changed since then is drawn again, over the backdrop's pixels there.
    RasterClip dirty;
    // The order of the tests matters: Changed is asked only when there is a backdrop and an intact
    // last frame, and it fills in dirty. If any test fails, the frame is rebuilt in the other
    // branch.
    if (kept > 0 && frameOnTarget_ &&
        still_.Changed(
            kept, hashOf, [&](size_t b) { return BatchBox(list_, b, camera); }, dirty)) {
        // An empty dirty rectangle means the target already shows this frame, so nothing is
        // touched.
        if (dirty.x0 < dirty.x1 && dirty.y0 < dirty.y1) {
            still_.Restore(target, dirty);
            raster_.SetScissor(&dirty);
            // Restore wiped the later batches inside the dirty area, so unchanged ones that
            // overlap it are drawn again too, in list order. Boxes are half-open: one ending at x
            // = 100 does not touch a dirty area starting at 100.
            for (size_t b = kept; b < batches; ++b) {
                const RasterClip& box = still_.box(b);
                if (box.x0 >= dirty.x1 || box.x1 <= dirty.x0 || box.y0 >= dirty.y1 || box.y1 <= dirty.y0)
                    continue;
                Flush(list_.commands()[batchStarts_[b]].state, list_, batchStarts_[b], batchStarts_[b + 1],
                      camera);
            }
            // Both clips are lifted again, or the next full frame would be confined to this
            // frame's dirty area.
            raster_.SetScissor(nullptr);
            SDL_RenderSetClipRect(sdl_, nullptr);
            SyncSdl();
        }
        // Flush has counted the batches it drew: with 10 batches and 3 drawn again, 7 are reported
        // as still.
        stats_.stillBatches = static_cast<uint32_t>(batches) - stats_.batches;
    } else {
        if (kept > 0) {
            still_.Restore(target);
        } else {
            Clear(background);
        }
        stats_.stillBatches = static_cast<uint32_t>(kept);
        // Batches before kept are already in the restored pixels, so drawing starts after them; on
        // the way the target may be captured as a new backdrop.
        DrawBatches(list_, camera, kept, still_.keepAfter());
    }
    still_.EndFrame();
    // Set last, because Clear above resets it.
    frameOnTarget_ = true;
}

void Renderer::Collect(World& world, DrawList& list) {
    // Parallax first: decoration is placed from this frame's camera before anything draws.
    if (Camera* camera = Camera::Main(world)) {
        // The component list may hold null entries, so both passes test for them. The role test is
        // what makes the static_cast valid: a component reporting a role must really be of that
        // class.
        for (Component* c : world.components()) {
            if (!c || c->drawRole() != Component::DrawRole::Parallax || !c->isActiveAndEnabled()) continue;
            static_cast<ParallaxLayer*>(c)->Apply(*camera);
        }
    }
    uint32_t drawables = 0;
    for (Component* c : world.components()) {
        if (!c || c->drawRole() != Component::DrawRole::Drawable || !c->isActiveAndEnabled()) continue;
        static_cast<Drawable*>(c)->Draw(list);
        ++drawables;
    }
    stats_.drawables = drawables;
}

// A surface of another size, or one the rasteriser refuses, turns direct drawing off just as null
// does. What was kept belongs to the old target, so it is dropped in each case, even when the same
// surface is set again.
void Renderer::SetSoftwareTarget(SDL_Surface* surface) {
    bool fits = surface && surface->w == static_cast<int>(kCanvasWidth) &&
                surface->h == static_cast<int>(kCanvasHeight);
    if (!fits || !raster_.SetTarget(surface)) raster_.SetTarget(nullptr);
    still_.Reset();
    frameOnTarget_ = false;
}

// Flushing only when something was submitted makes this cheap enough to call before each direct
// write.
void Renderer::SyncSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(sdl_);
    sdlPending_ = false;
}

void Renderer::Clear(Color color) {
    frameOnTarget_ = false;
    if (SDL_Surface* target = raster_.target()) {
        // Queued drawing must land before the fill, or it would appear on top of the cleared
        // surface later.
        SyncSdl();
        SDL_FillRect(target, nullptr,
                     SDL_MapRGB(target->format, ToByte(color.r), ToByte(color.g), ToByte(color.b)));
        return;
    }
    SDL_SetRenderDrawColor(sdl_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
}

// Expects a sorted list and does not clear, so it draws over what is on the target. It neither
// uses nor captures a backdrop: both batch arguments are 0.
void Renderer::Draw(const DrawList& list, const Camera* camera) {
    frameOnTarget_ = false;
    stats_.commands = static_cast<uint32_t>(list.commands().size());
    stats_.batches = 0;
    stats_.stillBatches = 0;
    stats_.vertices = static_cast<uint32_t>(list.vertices().size());
    SplitBatches(list);
    DrawBatches(list, camera, 0, 0);
}

// Only neighbours merge, which keeps the sorted order: states A A B A give the starts 0, 2, 3 and
// the end mark 4. An empty list leaves just the end mark 0.
void Renderer::SplitBatches(const DrawList& list) {
    const auto& commands = list.commands();
    batchStarts_.clear();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (i == 0 || !SameBatch(commands[i].state, commands[batchStarts_.back()].state))
            batchStarts_.push_back(i);
    }
    batchStarts_.push_back(commands.size());
}

// Everything a batch's pixels depend on: its state, the picture's revision, its commands'
// vertices and indices, and for world space the view.
uint64_t Renderer::BatchHash(const DrawList& list, size_t batch, const Camera* camera) const {
    const auto& commands = list.commands();
    const DrawState& state = commands[batchStarts_[batch]].state;
    // The three small values get a byte each, so they cannot overlap: space in bits 16 to 23,
    // blend in 8 to 15, greyscale in 0 to 7.
    uint64_t h = StillPrefix::Mix(0, (uint64_t{static_cast<uint8_t>(state.space)} << 16) |
                                         (uint64_t{static_cast<uint8_t>(state.blend)} << 8) |
                                         uint64_t{state.greyscale});
    h = StillPrefix::Mix(h, state.texture);
    h = StillPrefix::Mix(h, Textures::Revision(state.texture));
    h = StillPrefix::MixBytes(h, &state.clip, sizeof state.clip);
    // Screen-space batches leave the view out, so they stay still while the camera moves. The -1
    // marks a missing camera.
    if (state.space == DrawSpace::World) {
        const float view[3] = {camera ? camera->Center().x : 0, camera ? camera->Center().y : 0,
                               camera ? camera->PixelsPerUnit() : -1};
        h = StillPrefix::MixBytes(h, view, sizeof view);
    }
    for (size_t c = batchStarts_[batch]; c < batchStarts_[batch + 1]; ++c) {
        const DrawCommand& command = commands[c];
        // Mixing the counts in keeps apart batches whose vertex bytes are the same but divided
        // differently among commands.
        h = StillPrefix::Mix(h, (uint64_t{command.vertexCount} << 32) | command.indexCount);
        h = StillPrefix::MixBytes(h, list.vertices().data() + command.firstVertex,
                                  command.vertexCount * sizeof(Vertex));
        h = StillPrefix::MixBytes(h, list.indices().data() + command.firstIndex,
                                  command.indexCount * sizeof(int));
    }
    return h;
}

// The pixels a batch can touch: its vertices' bounds on the target, a pixel wider all round.
RasterClip Renderer::BatchBox(const DrawList& list, size_t batch, const Camera* camera) const {
    const auto& commands = list.commands();
    const DrawState& state = commands[batchStarts_[batch]].state;
    // The bounds start inside out so that the first vertex sets them. A batch without vertices
    // keeps them that way and ends with x0 = 1280 and x1 = 0, an empty box.
    float x0 = kFarPixels, y0 = kFarPixels, x1 = -kFarPixels, y1 = -kFarPixels;
    bool finite = true;
    for (size_t c = batchStarts_[batch]; c < batchStarts_[batch + 1]; ++c) {
        const DrawCommand& command = commands[c];
        for (uint32_t v = 0; v < command.vertexCount; ++v) {
            const Vec2 p = list.vertices()[command.firstVertex + v].position;
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    const RasterClip whole{0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
    // Min and max say nothing reliable about a not-a-number, and Flush moves infinities to the far
    // limit, where a triangle may still cross the canvas. The whole canvas is the one bound that
    // holds.
    if (!finite) return whole;
    if (state.space == DrawSpace::World) {
        const View view = ViewOf(state, camera);
        const float left = kCanvasWidth * 0.5f + (x0 - view.center.x) * view.ppu;
        const float right = kCanvasWidth * 0.5f + (x1 - view.center.x) * view.ppu;
        // World y points up and canvas y down, so the largest world y gives the top edge. At 72
        // pixels per unit around 0,0, y from 0 to 1 becomes 288 to 360.
        const float top = kCanvasHeight * 0.5f - (y1 - view.center.y) * view.ppu;
        const float bottom = kCanvasHeight * 0.5f - (y0 - view.center.y) * view.ppu;
        x0 = left, x1 = right, y0 = top, y1 = bottom;
    }
    const auto pixel = [](float v, int limit) {
        // Clamped before the cast, as converting a float beyond int's range is undefined. The
        // spare pixel on each side lets a box far off the canvas come out empty: on the right,
        // 5000 becomes 1281, then 1280 for both edges.
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1.0f));
    };
    // Floor and ceil go outwards before the extra pixel: x from 10.3 to 20.6 gives 9 to 22, with
    // the right edge exclusive.
    RasterClip box{pixel(std::floor(x0), whole.x1) - 1, pixel(std::floor(y0), whole.y1) - 1,
                   pixel(std::ceil(x1), whole.x1) + 1, pixel(std::ceil(y1), whole.y1) + 1};
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, whole.x1), box.y1 = std::min(box.y1, whole.y1);
    return box;
}

void Renderer::DrawBatches(const DrawList& list, const Camera* camera, size_t first, size_t keepAfter) {
    const auto& commands = list.commands();
    for (size_t b = first; b + 1 < batchStarts_.size(); ++b) {
        // The capture comes just before batch keepAfter is drawn, so the backdrop holds exactly
        // the batches in front of it. SDL's part must be on the surface by then.
        if (keepAfter > 0 && b == keepAfter) {
            SyncSdl();
            still_.Keep(raster_.target());
        }
        Flush(commands[batchStarts_[b]].state, list, batchStarts_[b], batchStarts_[b + 1], camera);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SyncSdl();
    // When every batch belongs to the backdrop the loop never reaches that index, so the capture
    // happens here, after the last batch.
    if (keepAfter > 0 && keepAfter == batchStarts_.size() - 1) still_.Keep(raster_.target());
}

// Transforms one batch into sdlVertices_ and sdlIndices_, then picks a path: direct into the
// software target, rect fills for SDL's software renderer, or geometry for the rest. The arrays
// hold one batch at a time.
void Renderer::Flush(const DrawState& state, const DrawList& list, size_t firstCommand, size_t endCommand,
                     const Camera* camera) {
    if (firstCommand >= endCommand) return;
    const View view = ViewOf(state, camera);
    sdlVertices_.clear();
    sdlIndices_.clear();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    const auto& commands = list.commands();
    bool opaque = true;
    for (size_t c = firstCommand; c < endCommand; ++c) {
        const DrawCommand& command = commands[c];
        // A command's indices count from its own first vertex. After a 4-vertex quad the base is
        // 4, so the next command's index 2 becomes 6.
        int base = static_cast<int>(sdlVertices_.size());
        for (uint32_t v = 0; v < command.vertexCount; ++v) {
            const Vertex& in = vertices[command.firstVertex + v];
            SDL_Vertex out;
            if (state.space == DrawSpace::World) {
                out.position.x = Limit(kCanvasWidth * 0.5f + (in.position.x - view.center.x) * view.ppu);
                out.position.y = Limit(kCanvasHeight * 0.5f - (in.position.y - view.center.y) * view.ppu);
            } else {
                out.position.x = Limit(in.position.x);
                out.position.y = Limit(in.position.y);
            }
            Color color = in.color;
            // Only untextured colours are turned grey here; for a textured batch the flag goes to
            // Textures with the lookup. Pure red becomes 0.299 in each channel, byte 76.
            if (state.greyscale && state.texture == 0) {
                float l = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
                color = {l, l, l, color.a};
            }
            out.color = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
            // Tested on the rounded byte, so an alpha of 0.999 (254.7) still counts as opaque.
            opaque = opaque && out.color.a == 255;
            out.tex_coord = {in.uv.x, in.uv.y};
            sdlVertices_.push_back(out);
        }
        // Incomplete trailing indices are ignored. Culling drops indices but leaves the vertices,
        // so the positions other triangles refer to do not shift.
        for (uint32_t k = 0; k + 3 <= command.indexCount; k += 3) {
            const int* t = indices.data() + command.firstIndex + k;
            if (OffCanvas(sdlVertices_[static_cast<size_t>(base + t[0])].position,
                          sdlVertices_[static_cast<size_t>(base + t[1])].position,
                          sdlVertices_[static_cast<size_t>(base + t[2])].position))
                continue;
            for (int corner = 0; corner < 3; ++corner) sdlIndices_.push_back(base + t[corner]);
        }
    }
    // A batch culled whole returns before any SDL state is set and is not counted.
    if (sdlIndices_.empty()) return;

    SDL_BlendMode blend = state.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Opaque plain shapes need no blending; the software renderer then fills them directly
    // instead of through a scratch surface per triangle.
    if (opaque && !state.texture && state.blend == BlendMode::Alpha) blend = SDL_BLENDMODE_NONE;
    if (raster_.target()) {
        DrawDirect(state, blend);
        ++stats_.batches;
        return;
    }
    SDL_Texture* texture = state.texture ? Textures::Resolve(state.texture, state.greyscale) : nullptr;
    if (state.texture && !texture) return;  // an unknown texture draws nothing rather than a white box
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // plain geometry, so both are set.
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(sdl_, blend);
    if (state.clip.enabled()) {
        SDL_Rect r{static_cast<int>(std::floor(state.clip.x)), static_cast<int>(std::floor(state.clip.y)),
                   static_cast<int>(std::ceil(state.clip.w)), static_cast<int>(std::ceil(state.clip.h))};
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    if (software_ && !texture) {
        DrawSoftwareRects(blend);
    } else {
        Submit(texture, 0, sdlIndices_.size());
    }
    ++stats_.batches;
}

// Sends the indices in [firstIndex, endIndex). The whole vertex array goes along because the
// indices count from its start.
void Renderer::Submit(SDL_Texture* texture, size_t firstIndex, size_t endIndex) {
    if (endIndex <= firstIndex) return;
    sdlPending_ = true;
    if (SDL_RenderGeometry(sdl_, texture, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                           sdlIndices_.data() + firstIndex, static_cast<int>(endIndex - firstIndex)) != 0) {
        static auto& log = log::Get("render");
        // Static, so a failure that repeats every frame is logged once in the whole run.
        static bool reported = false;
        if (!reported) log.error("drawing failed: {}", SDL_GetError());
        reported = true;
    }
}

// The software rasteriser scans every triangle's bounding box and blends through a scratch
// surface; a plain upright rectangle is many times cheaper as a rect fill. Quads keep their
// place in the batch, so overlapping shapes still draw in order.
void Renderer::DrawSoftwareRects(SDL_BlendMode blend) {
    size_t pending = 0;  // first index not yet sent
    size_t count = sdlIndices_.size();
    for (size_t i = 0; i + 6 <= count; i += 3) {
        const int* t = sdlIndices_.data() + i;
        // Looks for a quad stored as two triangles sharing the first corner and the diagonal, such
        // as 8 9 10, 8 10 11. Anything else waits for the next Submit.
        if (!(t[1] == t[0] + 1 && t[2] == t[0] + 2 && t[3] == t[0] && t[4] == t[0] + 2 && t[5] == t[0] + 3))
            continue;
        const SDL_Vertex* v = sdlVertices_.data() + t[0];
        const SDL_Color c = v[0].color;
        bool uniform = true;
        for (int k = 1; k < 4; ++k) {
            uniform = uniform && v[k].color.r == c.r && v[k].color.g == c.g && v[k].color.b == c.b &&
                      v[k].color.a == c.a;
        }
        // Accepts both ways round: first edge horizontal or first edge vertical. The comparison is
        // exact, so a slightly rotated quad stays geometry.
        bool upright = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
                       (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                        v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
        if (!uniform || !upright) continue;
        // Triangles found before this quad are sent first, or they would be drawn over it.
        Submit(nullptr, pending, i);
        float x0 = std::min(v[0].position.x, v[2].position.x),
              x1 = std::max(v[0].position.x, v[2].position.x);
        float y0 = std::min(v[0].position.y, v[2].position.y),
              y1 = std::max(v[0].position.y, v[2].position.y);
        SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(sdl_, blend);
        SDL_RenderFillRectF(sdl_, &r);
        sdlPending_ = true;
        pending = i + 6;
        i += 3;  // with the loop's step: past both triangles
    }
    // Sends what follows the last rectangle, or the whole batch if there was none.
    Submit(nullptr, pending, count);
}

}  // namespace bx

namespace bx {

// Walks the batch's triangles in order: upright one-colour quads become rect fills or image
// blits, one-colour triangles are filled directly, and the rest (colour gradients, rotated
// images) go through SDL, sent at once so the order of overlapping shapes holds.
void Renderer::DrawDirect(const DrawState& state, SDL_BlendMode blend) {
    raster_.SetClip(state.clip);
    // The pixels come from memory, not from an SDL texture; without them the batch draws nothing.
    const SDL_Surface* source = state.texture ? Textures::Pixels(state.texture, state.greyscale) : nullptr;
    if (state.texture && !source) return;
    const bool glowImage = state.texture == Textures::Glow();
    const bool whiteImage = glowImage || state.texture == Textures::White();
    SDL_Texture* texture = nullptr;  // resolved only if SDL must draw part of the batch
    BlendMode mode = state.blend;
    bool opaqueMode = blend == SDL_BLENDMODE_NONE;
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // Draws a run of indices through SDL and flushes at once, since the next direct write goes to
    // the same surface immediately. A scissored frame uses the rasteriser's own clip, so SDL
    // cannot write outside the dirty area.
    auto sdlTriangles = [&](size_t first, size_t end) {
        if (first >= end) return;
        if (state.texture && !texture) {
            texture = Textures::Resolve(state.texture, state.greyscale);
            if (!texture) return;
            SDL_SetTextureBlendMode(texture, blend);
        }
        SDL_SetRenderDrawBlendMode(sdl_, blend);
        if (raster_.scissored()) {
            // A frame drawn again in part: SDL writes inside the clip and the scissor only.
            const RasterClip& d = raster_.drawClip();
            if (d.x0 >= d.x1 || d.y0 >= d.y1) return;
            SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            SDL_RenderSetClipRect(sdl_, &r);
        } else if (state.clip.enabled()) {
            SDL_Rect r{static_cast<int>(std::floor(state.clip.x)), static_cast<int>(std::floor(state.clip.y)),
                       static_cast<int>(std::ceil(state.clip.w)), static_cast<int>(std::ceil(state.clip.h))};
            SDL_RenderSetClipRect(sdl_, &r);
        } else {
            SDL_RenderSetClipRect(sdl_, nullptr);
        }
        Submit(texture, first, end);
        SyncSdl();
    };
    // Earlier queued drawing belongs underneath this batch.
    SyncSdl();
    const size_t count = sdlIndices_.size();
    size_t i = 0;
    // The value count means that no run is waiting.
    size_t fallback = count;  // first of a run of triangles waiting for SDL
    // Called before each direct write to send the waiting run. With gradient triangles at 0 and 3
    // and a quad at 6, indices 0 to 5 go to SDL first, then the quad is filled.
    auto direct = [&] {
        if (fallback < i) sdlTriangles(fallback, i);
        fallback = count;
    };
    while (i + 3 <= count) {
        const int* t = sdlIndices_.data() + i;
        if (i + 6 <= count && t[1] == t[0] + 1 && t[2] == t[0] + 2 && t[3] == t[0] && t[4] == t[0] + 2 &&
            t[5] == t[0] + 3) {
            const SDL_Vertex* v = sdlVertices_.data() + t[0];
            bool uniform =
                same(v[0].color, v[1].color) && same(v[0].color, v[2].color) && same(v[0].color, v[3].color);
            bool rows = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
            bool columns = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                           v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
            if (uniform && (rows || columns)) {
                // The corners nearest the top-left and bottom-right give the image's mapping.
                const SDL_Vertex* lo = &v[0];
                const SDL_Vertex* hi = &v[0];
                // In an upright rectangle x + y is smallest at the top-left and largest at the
                // bottom-right, whatever corner comes first: (10,20), (50,20), (50,60), (10,60)
                // give 30, 70, 110, 70. Texture coordinates come from the same two vertices, so a
                // mirrored image passes them on reversed.
                for (int k = 1; k < 4; ++k) {
                    if (v[k].position.x + v[k].position.y < lo->position.x + lo->position.y) lo = &v[k];
                    if (v[k].position.x + v[k].position.y > hi->position.x + hi->position.y) hi = &v[k];
                }
                RasterColor c{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a};
                direct();
                if (glowImage && mode == BlendMode::Additive) {
                    raster_.BlitGlow(source, lo->position.x, lo->position.y, hi->position.x, hi->position.y,
                                     c);
                } else if (source) {
                    raster_.BlitQuad(source, lo->position.x, lo->position.y, hi->position.x, hi->position.y,
                                     lo->tex_coord.x, lo->tex_coord.y, hi->tex_coord.x, hi->tex_coord.y, c,
                                     mode, whiteImage, glowImage);
                } else {
                    raster_.FillRect(lo->position.x, lo->position.y, hi->position.x, hi->position.y, c, mode,
                                     opaqueMode);
                }
                i += 6;
                continue;
            }
            // A plain upright quad shading from its top edge to its bottom one (skies, floors):
            // filled row by row instead of through SDL's per-pixel interpolation.
            if (!source && rows && same(v[0].color, v[1].color) && same(v[2].color, v[3].color)) {
                // The first edge is horizontal here, so v[0] and v[2] lie on opposite edges; a
                // quad listed from the bottom up has its colours and rows swapped into place.
                const bool firstOnTop = v[0].position.y < v[2].position.y;
                const SDL_Vertex& top = firstOnTop ? v[0] : v[2];
                const SDL_Vertex& bottom = firstOnTop ? v[2] : v[0];
                direct();
                raster_.FillGradientRect(std::min(v[0].position.x, v[1].position.x), top.position.y,
                                         std::max(v[0].position.x, v[1].position.x), bottom.position.y,
                                         {top.color.r, top.color.g, top.color.b, top.color.a},
                                         {bottom.color.r, bottom.color.g, bottom.color.b, bottom.color.a},
                                         mode, opaqueMode);
                i += 6;
                continue;
            }
        }
        // A quad that matched neither case above is taken one triangle at a time, so its halves
        // are filled flat or join the waiting run.
        const SDL_Vertex& a = sdlVertices_[static_cast<size_t>(t[0])];
        const SDL_Vertex& b = sdlVertices_[static_cast<size_t>(t[1])];
        const SDL_Vertex& c = sdlVertices_[static_cast<size_t>(t[2])];
        if (!source && same(a.color, b.color) && same(a.color, c.color)) {
            const float pa[2] = {a.position.x, a.position.y}, pb[2] = {b.position.x, b.position.y},
                        pc[2] = {c.position.x, c.position.y};
            direct();
            raster_.FillTriangle(pa, pb, pc, {a.color.r, a.color.g, a.color.b, a.color.a}, mode, opaqueMode);
        } else if (fallback == count) {
            // Only the start is noted; later triangles extend the run until something is drawn
            // directly.
            fallback = i;
        }
        i += 3;
    }
    // Sends a run that reaches the end of the batch.
    direct();
}

}  // namespace bx
