// Serves a folder of static files on 127.0.0.1, as a plain static server would: the right
// content types, gzip for the text and wasm files when the browser accepts it, and validators
// (ETag) so a copy the browser holds is confirmed with a 304 instead of sent again (the service
// worker's first fill then costs no second download).
//   node web/serve.mjs DIR [PORT]      (PORT 0 or none: the first free one from 8080)
// Prints "Velmora: http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build-web/site');
const wanted = Number(process.argv[3] || process.env.VELMORA_WEB_PORT || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.script': 'text/plain; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.svg', '.script']);
const gzipped = new Map();  // path -> {mtime, body}

const server = createServer(async (req, res) => {
  try {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
    const info = await stat(file);
    const ext = extname(file);
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    let body = await readFile(file);
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let hit = gzipped.get(file);
      if (!hit || hit.mtime !== info.mtimeMs) gzipped.set(file, hit = { mtime: info.mtimeMs, body: gzipSync(body, { level: 6 }) });
      body = hit.body;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
    res.end(e.code === 'ENOENT' ? 'not found\n' : 'error\n');
  }
});

function listen(port, tries) {
  server.once('error', (e) => {
    if (e.code === 'EADDRINUSE' && tries > 0) listen(port + 1, tries - 1);
    else { console.error(`Velmora: cannot listen on 127.0.0.1:${port}: ${e.message}`); process.exit(1); }
  });
  server.listen(port, '127.0.0.1', () => console.log(`Velmora: http://127.0.0.1:${server.address().port}/`));
}
listen(wanted || 8080, wanted ? 0 : 50);
