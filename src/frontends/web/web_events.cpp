#include "frontends/web/web_events.hpp"

#include <emscripten/html5.h>

namespace hop::platform {

namespace {

WebLoop& loopOf(void* user) {
  return *static_cast<WebLoop*>(user);
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) loopOf(user).setFocused(true);
  return loopOf(user).input().key(e->code, down, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebLoop& loop = loopOf(user);
  WebInput& in = loop.input();
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) loop.setFocused(true);
  for (int i = 0; i < e->numTouches && i < 32; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        in.touchStart(t.identifier, x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        in.touchMove(t.identifier, x, y);
        break;
      default:  // end and cancel both lift the finger
        in.touchEnd(t.identifier, x, y);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  WebInput& in = loopOf(user).input();
  // From the canvas's corner: moves and releases come from the window, whose own corner is
  // the page's, and the canvas sits inset by the safe area.
  const PageGeometry& g = loopOf(user).geometry();
  const double x = static_cast<double>(e->clientX) - g.cssX;
  const double y = static_cast<double>(e->clientY) - g.cssY;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (e->button != 0) return EM_FALSE;
    loopOf(user).setFocused(true);
    in.mouseDown(x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button != 0) return EM_FALSE;
    in.mouseUp(x, y);
  } else {
    in.mouseMove(x, y);
  }
  return EM_TRUE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
  loopOf(user).setFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  loopOf(user).setHidden(e->hidden);
  return EM_FALSE;
}

}  // namespace

void listenToPage(const char* canvas, WebLoop& loop) {
  void* user = &loop;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, user, EM_TRUE, onKey);
  emscripten_set_keyup_callback(window, user, EM_TRUE, onKey);
  emscripten_set_touchstart_callback(canvas, user, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, user, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, user, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, user, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvas, user, EM_TRUE, onMouse);
  // Moves and the release are watched on the window, so a drag that leaves the canvas ends.
  emscripten_set_mousemove_callback(window, user, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(window, user, EM_TRUE, onMouse);
  emscripten_set_blur_callback(window, user, EM_TRUE, onFocus);
  emscripten_set_focus_callback(window, user, EM_TRUE, onFocus);
  emscripten_set_visibilitychange_callback(user, EM_TRUE, onVisibility);
}

}  // namespace hop::platform
