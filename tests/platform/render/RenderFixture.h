/*
 * Ties a world's steps to pixels a test can read. SetUp adds a Renderer to the world as a system,
 * so stepping the world draws into the surface, and Pixel then reads that same memory. A derived
 * SetUp must call this one before it uses renderer() or draws.
 */
#pragma once
// A headless world drawn by the real renderer into a 1280x720 offscreen surface, so tests can
// read back pixels after a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Drawables.h"
#include "platform/render/Renderer.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/WorldFixture.h"

namespace bx::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class RenderFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterRenderComponents(ComponentRegistry::Shared());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        SDL_RenderSetLogicalSize(sdl_, 1280, 720);
        renderer_ = std::make_unique<Renderer>(sdl_);
        renderer_->SetSoftwareTarget(surface_);
        world().AddSystem(renderer_.get());
    }
    // The order matters: the world lets go of its plain pointer before the renderer is destroyed,
    // the renderer goes before the sdl_ it was built on, and sdl_ before the surface it draws
    // into.
    void TearDown() override {
        world().RemoveSystem(renderer_.get());
        WorldFixture::TearDown();
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    // Steps one frame (which draws it).
    void Frame() { Step(1); }
    Rgba Pixel(int x, int y) const {
        // pitch is in bytes and a pixel takes 4, hence the division. x and y are not checked, so
        // they must lie within 1280x720.
        Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    Renderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace bx::test
