// Thin calls into the page's code; the work is done in web/js/*.js.
#include "frontends/web/canvas_bridge.hpp"

#include <emscripten/emscripten.h>

// Each EM_JS defines a C-callable function whose body is JavaScript, so the renderer's calls go
// straight to objects on Module; pointers arrive there as plain numbers, byte addresses in the
// module's memory.
EM_JS(void, hop_canvas_upload, (int id, const std::uint8_t* rgba, int width, int height),
      { Module.hopCanvas.upload(id, rgba, width, height); });
EM_JS(void, hop_canvas_free, (int id), { Module.hopCanvas.free(id); });
// `count` is doubles, not commands: one fill alone takes 7. The renderer clears the list as soon
// as this returns, so the page must have read it by then.
EM_JS(void, hop_canvas_flush,
      (const double* ops, int count, int clear, double vx, double vy, double vw, double vh),
      { Module.hopCanvas.flush(ops, count, clear, vx, vy, vw, vh); });
EM_JS(void, hop_canvas_snapshot, (int id, double x, double y, double w, double h),
      { Module.hopCanvas.snapshot(id, x, y, w, h); });
EM_JS(void, hop_canvas_free_snapshot, (int id), { Module.hopCanvas.freeSnapshot(id); });
EM_JS(void, hop_canvas_put_pixels, (const std::uint8_t* rgba, int width, int height),
      { Module.hopCanvas.putPixels(rgba, width, height); });
EM_JS(void, hop_canvas_measure,
      (double* cssX, double* cssY, double* cssW, double* cssH, double* ratio),
      { Module.hopCanvas.measure(cssX, cssY, cssW, cssH, ratio); });
EM_JS(void, hop_canvas_resize, (int width, int height),
      { Module.hopCanvas.resize(width, height); });
// Turns whatever JavaScript value comes back into a C int: undefined gives 0.
EM_JS(int, hop_page_blocked, (), { return Module.hopPage.blocked() ? 1 : 0; });
EM_JS(void, hop_page_started, (), { Module.hopPage.started(); });
// The address is decoded into a JavaScript string here, reading up to the terminating zero.
EM_JS(void, hop_page_failed, (const char* message),
      { Module.hopPage.failed(UTF8ToString(message)); });
EM_JS(void, hop_storage_sync, (), { Module.hopStorage.sync(); });
