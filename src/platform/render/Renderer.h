#pragma once
// Draws the world each frame: in the Render phase it asks every active Drawable to append to the
// frame's DrawList (reused: no allocation after warm-up), sorts it and sends each run of commands
// that share a state to SDL_RenderGeometry. World space goes through the main camera; screen
// space maps the 1280x720 canvas onto the logical size. The caller presents the frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/StillPrefix.h"

#include <SDL_blendmode.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;

namespace bx {

class Drawable;

struct RenderStats {
    uint32_t commands = 0;
    uint32_t batches = 0;  // SDL_RenderGeometry calls
    uint32_t vertices = 0;
    uint32_t drawables = 0;
    uint32_t stillBatches = 0;  // batches copied from the frame before instead of drawn
};

class Renderer : public FrameSystem {
public:
    // The renderer draws into whatever target sdl has (a window or an offscreen surface) with a
    // logical size of 1280x720. It attaches itself to Textures.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void RunPhase(FramePhase phase, World& world) override;

    // One whole frame: clear, collect, sort, draw (RunPhase(Render) calls it). Into a software
    // target, leading batches that are the same as the frames before are copied, not drawn.
    void RenderWorld(World& world);
    // Collects the world's drawables into list (parallax layers placed first).
    void Collect(World& world, DrawList& list);
    // Draws a sorted list through a camera (null: a default orthographic view of size 5 at 0,0).
    void Draw(const DrawList& list, const Camera* camera);
    void Clear(Color color);

    // Called after the world's drawables with the frame's list, before sorting (overlays, debug).
    void AddDrawHook(std::function<void(DrawList&)> hook) { hooks_.push_back(std::move(hook)); }

    // Headless: the surface the SDL software renderer draws into (ARGB8888, 1280x720). The
    // renderer then fills rectangles, image quads and flat triangles into it directly, which
    // is several times faster than SDL's generic software path; anything else still goes
    // through SDL. Null turns it off. Between two RenderWorld calls the target is taken to hold
    // the frame as drawn (only the changed part of a still frame is drawn again): whatever else
    // draws into it goes through Clear or Draw, which tell the renderer.
    void SetSoftwareTarget(SDL_Surface* surface);

    DrawList& list() { return list_; }
    const RenderStats& stats() const { return stats_; }
    SDL_Renderer* sdl() const { return sdl_; }
    Color clearColor{0.07f, 0.08f, 0.12f, 1.0f};  // without a camera

private:
    // Splits a sorted list into runs of commands that share a state (batchStarts_).
    void SplitBatches(const DrawList& list);
    uint64_t BatchHash(const DrawList& list, size_t batch, const Camera* camera) const;
    RasterClip BatchBox(const DrawList& list, size_t batch, const Camera* camera) const;
    // Draws batches [first, end) of the split list; after `keepAfter` of them (0: never) the
    // still prefix keeps the target's pixels.
    void DrawBatches(const DrawList& list, const Camera* camera, size_t first, size_t keepAfter);
    void Flush(const DrawState& state, const DrawList& list, size_t firstCommand, size_t endCommand,
               const Camera* camera);

    void Submit(SDL_Texture* texture, size_t firstIndex, size_t endIndex);
    void DrawSoftwareRects(SDL_BlendMode blend);
    void DrawDirect(const DrawState& state, SDL_BlendMode blend);
    void SyncSdl();  // sends SDL's queued drawing before pixels are written directly

    SDL_Renderer* sdl_;
    bool software_ = false;
    bool sdlPending_ = false;
    SoftwareRaster raster_;
    StillPrefix still_;
    bool frameOnTarget_ = false;       // the target holds the last RenderWorld's frame as it was drawn
    std::vector<size_t> batchStarts_;  // first command of each batch, then the command count
    DrawList list_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_;
    std::vector<std::function<void(DrawList&)>> hooks_;
    RenderStats stats_;
};

}  // namespace bx
