// A tiny static file server for the built page (build/web/site), with the right type for
// WebAssembly and no caching, so a reload always gets the latest build.
//   node web/serve.mjs [--dir DIR] [--host ADDR] [--port N]
// Serves on 127.0.0.1 unless --host names another address of this machine. Prints
// "serving http://HOST:PORT/" once it listens (port 0 picks a free one).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

export function serve({ dir, host = '127.0.0.1', port = 8080 }) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(info ? 405 : 404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-store',
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((resolveListen, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolveListen(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const host = option('--host', '127.0.0.1');
  const server = await serve({
    dir: option('--dir', 'build/web/site'),
    host,
    port: Number(option('--port', '8080')),
  });
  const { port } = server.address();
  console.log(`serving http://${host.includes(':') ? `[${host}]` : host}:${port}/`);
}
