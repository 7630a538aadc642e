// Linked into the module (--pre-js): the online board's requests as fetches. The game starts
// one at a time and looks once a frame whether its answer is in, so no frame waits on it.
Module.hopBoard = (function () {
  const kMostBody = 65536;
  let reply = null, started = 0, answered = 0;

  return {
    start(method, url, headers, body, timeoutMs) {
      reply = null;
      ++started;
      const abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), timeoutMs);
      const init = { method, headers, signal: abort.signal, mode: 'cors', credentials: 'omit',
                     cache: 'no-store' };
      if (body) {
        init.body = body;
        init.headers['Content-Type'] = 'application/json';
      }
      const done = (r) => {
        clearTimeout(timer);
        ++answered;
        reply = r;
      };
      fetch(url, init)
        .then((res) => res.text().then((text) => {
          const after = res.headers.get('Retry-After');
          done({ answered: true, status: res.status, body: text.slice(0, kMostBody),
                 retryAfter: after && /^\d+$/.test(after) ? Number(after) : -1 });
        }))
        .catch(() => done({ answered: false, status: 0, body: '', retryAfter: -1 }));
    },
    ready: () => reply !== null,
    bytes: () => (reply ? lengthBytesUTF8(reply.body) : 0),
    take() {
      const r = reply;
      reply = null;
      return r;
    },
    online: () => navigator.onLine,
    info: () => ({ started, answered }),
  };
})();
