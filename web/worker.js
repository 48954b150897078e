// The worker around the core: the page's first message {wasm} is the
// core's WebAssembly, gzipped, as base64, which createCore (Emscripten's, above)
// gets rather than fetching it; it answers {ready} or {failed}. Every
// later message {id, name, args} is one call of the core's function
// `name`, answered with {id, answer} (the parsed JSON) or {id, failed}. A
// count reports {progress} on its way (exports.cpp).

// A line at the console is cut at 1024 bytes; a field is cut at as many
// characters, so that no text can fill the core's stack.
const kLongestField = 1024;

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The page carries the WebAssembly gzipped; the browser unpacks it.
async function unpacked(base64) {
  const stream = new Blob([bytesOf(base64)]).stream()
      .pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

let core = null;

// Said, instead of a bare ReferenceError, where the browser cannot unpack.
const kTooOld = 'Dieser Browser ist zu alt für die Seite (ihm fehlt ' +
    'DecompressionStream); bitte einen aktuellen Browser verwenden: ' +
    'Chrome oder Edge ab 80, Firefox ab 113, Safari ab 16.4.';

onmessage = async (event) => {
  if (event.data.wasm !== undefined) {
    core = typeof DecompressionStream === 'undefined'
        ? Promise.reject(new Error(kTooOld))
        : unpacked(event.data.wasm).then((wasmBinary) => createCore({wasmBinary}));
    core.then(() => postMessage({ready: true}),
              (error) => postMessage({failed: error?.message ?? String(error)}));
    return;
  }
  const {id, name, args} = event.data;
  try {
    const module = await core;
    const texts = args.map((arg) => String(arg).slice(0, kLongestField));
    const answer = module.ccall(name, 'string', texts.map(() => 'string'), texts);
    postMessage({id, answer: JSON.parse(answer)});
  } catch (error) {
    postMessage({id, failed: error?.message ?? String(error)});
  }
};
