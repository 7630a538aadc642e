#pragma once
// The calls the browser backend makes into the page's canvas and audio code
// (web/js/*.js, linked into the module). Pixel arguments are straight-alpha RGBA rows.
#include <cstdint>

extern "C" {

// Keeps a picture under `id` (replacing any picture already there).
void hop_canvas_upload(int id, const std::uint8_t* rgba, int width, int height);
void hop_canvas_free(int id);
// Paints one frame: `count` doubles of drawing commands (see canvas_renderer.cpp), over a
// canvas cleared to black with the virtual screen's box (vx, vy, vw, vh) filled with `clear`.
void hop_canvas_flush(const double* ops, int count, int clear, double vx, double vy, double vw,
                      double vh);
// Copies a box of the picture on show into a snapshot kept under `id`.
void hop_canvas_snapshot(int id, double x, double y, double w, double h);
void hop_canvas_free_snapshot(int id);
// Shows a whole frame of pixels, for the software renderer.
void hop_canvas_put_pixels(const std::uint8_t* rgba, int width, int height);
// The canvas's box on the page (its top left and size, CSS pixels) and the device pixel ratio.
void hop_canvas_measure(double* cssX, double* cssY, double* cssW, double* cssH, double* ratio);
void hop_canvas_resize(int width, int height);
// True while the page asks to be turned (a phone held upright).
int hop_page_blocked();
// The first picture is on show: the page drops its loading state.
void hop_page_started();
// The game cannot start; the page shows why instead of its loading state.
void hop_page_failed(const char* message);
// Saved files changed: copies the save folder to the browser's lasting storage.
void hop_storage_sync();
}
