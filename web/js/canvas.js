// Linked into the module (--pre-js): the canvas side of the browser renderer. Pictures and
// snapshots are kept here by id; flush() paints one frame's command list, which
// src/frontends/web/canvas_renderer.cpp writes as doubles in the module's memory. A picture
// is made once: painted into a canvas, which stands in until its ImageBitmap is ready.
Module.hopCanvas = (function () {
  const pictures = new Map(); // id -> { image: canvas or ImageBitmap, tints: Map | null }
  let uploads = 0;
  const snapshots = new Map(); // id -> canvas
  const colours = new Map(); // packed 0xRRGGBB -> CSS colour
  const kMaxTints = 8;
  let context = null;

  function canvas() {
    return Module.canvas;
  }

  function ctx() {
    if (!context) {
      // Opaque: the page behind never shows through, and the browser composites it faster.
      context = canvas().getContext('2d', { alpha: false });
      context.imageSmoothingEnabled = true;
    }
    return context;
  }

  function colour(rgb) {
    let c = colours.get(rgb);
    if (c === undefined) {
      c = '#' + (rgb | 0).toString(16).padStart(6, '0');
      colours.set(rgb, c);
    }
    return c;
  }

  function makeCanvas(w, h) {
    const c = document.createElement('canvas');
    c.width = Math.max(1, Math.round(w));
    c.height = Math.max(1, Math.round(h));
    return c;
  }

  function pixels(ptr, w, h) {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
  }

  // The picture multiplied by a colour, kept for the next time it is asked for.
  function tinted(pic, rgb) {
    if (rgb === 0xffffff) return pic.image;
    if (!pic.tints) pic.tints = new Map();
    let c = pic.tints.get(rgb);
    if (c) return c;
    const src = pic.image;
    c = makeCanvas(src.width, src.height);
    const t = c.getContext('2d');
    t.drawImage(src, 0, 0);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = colour(rgb);
    t.fillRect(0, 0, c.width, c.height);
    // Multiplying filled the clear pixels too: take the shape back from the source.
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(src, 0, 0);
    if (pic.tints.size >= kMaxTints) pic.tints.delete(pic.tints.keys().next().value);
    pic.tints.set(rgb, c);
    return c;
  }

  function roundRectPath(c, l, t, r, b, rad) {
    c.beginPath();
    c.moveTo(l + rad, t);
    c.arcTo(r, t, r, b, rad);
    c.arcTo(r, b, l, b, rad);
    c.arcTo(l, b, l, t, rad);
    c.arcTo(l, t, r, t, rad);
    c.closePath();
  }

  function paint(c, f, start, end) {
    // The context's state is set only when a command changes it.
    let alpha = -1, fill = -1, plain = false;
    const setAlpha = (a) => { if (a !== alpha) { c.globalAlpha = a; alpha = a; } };
    const setFill = (rgb) => { if (rgb !== fill) { c.fillStyle = colour(rgb); fill = rgb; } };
    const untransformed = () => { if (!plain) { c.setTransform(1, 0, 0, 1, 0, 0); plain = true; } };
    let i = start;
    while (i < end) {
      switch (f[i]) {
        case 1: { // image: id, sx sy sw sh, a b c d e f, alpha, tint
          const pic = pictures.get(f[i + 1]);
          if (pic && f[i + 12] > 0) {
            c.setTransform(f[i + 6], f[i + 7], f[i + 8], f[i + 9], f[i + 10], f[i + 11]);
            plain = false;
            setAlpha(f[i + 12]);
            c.drawImage(tinted(pic, f[i + 13]), f[i + 2], f[i + 3], f[i + 4], f[i + 5],
                        0, 0, f[i + 4], f[i + 5]);
          }
          i += 14;
          break;
        }
        case 2: // fill: x y w h, colour, alpha
          untransformed();
          setAlpha(f[i + 6]);
          setFill(f[i + 5]);
          c.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          i += 7;
          break;
        case 3: // round: l t r b, radius, colour, alpha
          untransformed();
          setAlpha(f[i + 7]);
          setFill(f[i + 6]);
          roundRectPath(c, f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]);
          c.fill();
          i += 8;
          break;
        case 4: { // snapshot: id, x y w h, alpha
          const s = snapshots.get(f[i + 1]);
          if (s) {
            untransformed();
            setAlpha(f[i + 6]);
            c.drawImage(s, f[i + 2], f[i + 3], f[i + 4], f[i + 5]);
          }
          i += 7;
          break;
        }
        default: // not a command: the list is damaged, stop rather than paint nonsense
          return;
      }
    }
  }

  return {
    upload(id, ptr, w, h) {
      ++uploads;
      const c = makeCanvas(w, h);
      c.getContext('2d').putImageData(pixels(ptr, w, h), 0, 0);
      const pic = { image: c, tints: null };
      pictures.set(id, pic);
      if (typeof createImageBitmap === 'function') {
        createImageBitmap(c).then((bitmap) => {
          if (pictures.get(id) === pic) pic.image = bitmap; // the canvas goes
          else bitmap.close(); // freed meanwhile
        }, () => {}); // the canvas stays
      }
    },
    free(id) {
      const pic = pictures.get(id);
      if (pic && pic.image.close) pic.image.close();
      pictures.delete(id);
    },
    flush(ptr, count, clear, vx, vy, vw, vh) {
      const c = ctx();
      const w = canvas().width, h = canvas().height;
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalAlpha = 1;
      if (vx > 0 || vy > 0 || vx + vw < w || vy + vh < h) {
        c.fillStyle = '#000';
        c.fillRect(0, 0, w, h);
      }
      c.fillStyle = colour(clear);
      c.fillRect(vx, vy, vw, vh);
      c.save();
      // Nothing drawn past the virtual screen's edge shows in the bars.
      c.beginPath();
      c.rect(vx, vy, vw, vh);
      c.clip();
      paint(c, HEAPF64, ptr >> 3, (ptr >> 3) + count);
      c.restore();
      c.globalAlpha = 1;
      c.setTransform(1, 0, 0, 1, 0, 0);
    },
    snapshot(id, x, y, w, h) {
      const s = makeCanvas(w, h);
      s.getContext('2d').drawImage(canvas(), x, y, w, h, 0, 0, s.width, s.height);
      snapshots.set(id, s);
    },
    freeSnapshot(id) {
      snapshots.delete(id);
    },
    putPixels(ptr, w, h) {
      if (canvas().width !== w || canvas().height !== h) return;
      ctx().putImageData(pixels(ptr, w, h), 0, 0);
    },
    measure(px, py, pw, ph, pr) {
      const r = canvas().getBoundingClientRect();
      HEAPF64[px >> 3] = r.left;
      HEAPF64[py >> 3] = r.top;
      HEAPF64[pw >> 3] = r.width;
      HEAPF64[ph >> 3] = r.height;
      HEAPF64[pr >> 3] = window.devicePixelRatio || 1;
    },
    resize(w, h) {
      const c = canvas();
      if (c.width !== w) c.width = w;
      if (c.height !== h) c.height = h;
    },
    counts() {
      return { pictures: pictures.size, snapshots: snapshots.size, uploads };
    },
  };
})();
