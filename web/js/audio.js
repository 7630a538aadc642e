// Linked into the module (--pre-js): plays the game's mixer through WebAudio. Browsers let
// sound start only after a gesture, so the context is resumed on the first touch, click or key.
Module.hopAudio = (function () {
  const kRate = 48000; // the mixer's rate
  const kBlock = 2048; // about 43 ms: safe from gaps while a frame is busy
  let ctx = null;
  let buffer = 0, bufferFrames = 0, blocks = 0;

  function mixInto(out) {
    const n = out.length;
    const step = kRate / ctx.sampleRate;
    const need = step === 1 ? n : Math.ceil(n * step) + 1;
    if (need > bufferFrames) {
      if (buffer) _free(buffer);
      buffer = _malloc(need * 8);
      bufferFrames = buffer ? need : 0;
      if (!buffer) return;
    }
    _hoplite_mix(buffer, need);
    const src = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + need * 2);
    const l = out.getChannelData(0), r = out.getChannelData(1);
    if (step === 1) {
      for (let i = 0; i < n; ++i) {
        l[i] = src[2 * i];
        r[i] = src[2 * i + 1];
      }
    } else {
      // A device that will not run at 48 kHz: stretch linearly.
      for (let i = 0; i < n; ++i) {
        const pos = i * step, j = Math.floor(pos), t = pos - j;
        l[i] = src[2 * j] * (1 - t) + src[2 * j + 2] * t;
        r[i] = src[2 * j + 1] * (1 - t) + src[2 * j + 3] * t;
      }
    }
    ++blocks;
  }

  function resume() {
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
  }

  return {
    start() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || ctx) return;
      try {
        ctx = new Context({ sampleRate: kRate, latencyHint: 'interactive' });
      } catch (e) {
        ctx = new Context();
      }
      const node = ctx.createScriptProcessor(kBlock, 0, 2);
      node.onaudioprocess = (e) => mixInto(e.outputBuffer);
      node.connect(ctx.destination);
      for (const type of ['touchend', 'mouseup', 'keydown']) {
        window.addEventListener(type, resume, { capture: true });
      }
    },
    info() {
      return { state: ctx ? ctx.state : 'none', sampleRate: ctx ? ctx.sampleRate : 0, blocks };
    },
  };
})();
