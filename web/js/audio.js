// Linked into the module (--pre-js): plays the game's mixer through WebAudio. Browsers let
// sound start only after a gesture, so the context is resumed on the first touch, click or key.
// An AudioWorklet plays blocks the page mixes when the worklet asks for more, keeping about
// two blocks queued; where the browser has no worklets, a ScriptProcessor mixes in place.
Module.hopAudio = (function () {
  const kRate = 48000; // the mixer's rate
  const kBlock = 2048; // about 43 ms: safe from gaps while a frame is busy
  let ctx = null;
  let buffer = 0, bufferFrames = 0, blocks = 0, path = 'none';

  // The worklet's side: a queue of interleaved stereo blocks, played 128 frames at a time.
  const kWorklet = `
    class HopliteOutput extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.at = 0;
        this.queued = 0;
        this.asked = 0;
        this.port.onmessage = (e) => {
          this.queue.push(e.data);
          this.queued += e.data.length / 2;
          this.asked = Math.max(0, this.asked - 1);
        };
        this.ask();
      }
      ask() {
        // Two blocks ahead of what plays now.
        while (this.queued + this.asked * ${kBlock} < ${2 * kBlock}) {
          this.asked += 1;
          this.port.postMessage(${kBlock});
        }
      }
      process(inputs, outputs) {
        const l = outputs[0][0], r = outputs[0][1] || outputs[0][0];
        for (let i = 0; i < l.length; ++i) {
          const block = this.queue[0];
          if (!block) { l[i] = 0; r[i] = 0; continue; } // a gap: silence, never noise
          l[i] = block[this.at];
          r[i] = block[this.at + 1];
          this.at += 2;
          if (this.at >= block.length) { this.queue.shift(); this.at = 0; }
          this.queued -= 1;
        }
        this.ask();
        return true;
      }
    }
    registerProcessor('hoplite-output', HopliteOutput);`;

  // Mixes `n` frames at the context's rate into the two channels.
  function mix(n, l, r) {
    const step = kRate / ctx.sampleRate;
    const need = step === 1 ? n : Math.ceil(n * step) + 1;
    if (need > bufferFrames) {
      if (buffer) _free(buffer);
      buffer = _malloc(need * 8);
      bufferFrames = buffer ? need : 0;
      if (!buffer) return false;
    }
    _hoplite_mix(buffer, need);
    const src = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + need * 2);
    if (step === 1) {
      for (let i = 0; i < n; ++i) {
        l(i, src[2 * i], src[2 * i + 1]);
      }
    } else {
      // A device that will not run at 48 kHz: stretch linearly.
      for (let i = 0; i < n; ++i) {
        const pos = i * step, j = Math.floor(pos), t = pos - j;
        l(i, src[2 * j] * (1 - t) + src[2 * j + 2] * t, src[2 * j + 1] * (1 - t) + src[2 * j + 3] * t);
      }
    }
    ++blocks;
    return true;
  }

  function startScriptProcessor() {
    const node = ctx.createScriptProcessor(kBlock, 0, 2);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer;
      const l = out.getChannelData(0), r = out.getChannelData(1);
      mix(out.length, (i, a, b) => { l[i] = a; r[i] = b; });
    };
    node.connect(ctx.destination);
    path = 'scriptProcessor';
  }

  function startWorklet() {
    const url = URL.createObjectURL(new Blob([kWorklet], { type: 'application/javascript' }));
    return ctx.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      const node = new AudioWorkletNode(ctx, 'hoplite-output',
                                        { numberOfInputs: 0, outputChannelCount: [2] });
      node.port.onmessage = (e) => {
        const n = e.data;
        const block = new Float32Array(n * 2);
        if (!mix(n, (i, a, b) => { block[2 * i] = a; block[2 * i + 1] = b; })) return;
        node.port.postMessage(block, [block.buffer]);
      };
      node.connect(ctx.destination);
      path = 'worklet';
    });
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
      if (ctx.audioWorklet && typeof AudioWorkletNode === 'function') {
        startWorklet().catch(() => startScriptProcessor());
      } else {
        startScriptProcessor();
      }
      for (const type of ['touchend', 'mouseup', 'keydown']) {
        window.addEventListener(type, resume, { capture: true });
      }
    },
    info() {
      return { state: ctx ? ctx.state : 'none', sampleRate: ctx ? ctx.sampleRate : 0, blocks, path };
    },
  };
})();
