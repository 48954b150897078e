// The worker around the core: the page's first message {wasm} is the
// core's WebAssembly, gzipped, as base64, which createCore (Emscripten's, above)
// gets rather than fetching it; it answers {ready} or {failed}. Every
// later message {id, name, args} is one call of the core's function
// `name`, answered with {id, answer} (the parsed JSON) or {id, failed}. A
// count reports {progress} on its way (exports.cpp).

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
    // On the heap rather than on the stack, where ccall would put them:
    // the page's own text, which a SCORM package carries, is larger than
    // the stack, and so may be anything typed into a field.
    const pointers = args.map((arg) => module.allocateUTF8(String(arg)));
    let answer;
    try {
      answer = module.ccall(name, 'string', pointers.map(() => 'number'), pointers);
    } finally {
      for (const pointer of pointers) module._free(pointer);
    }
    postMessage({id, answer: JSON.parse(answer)});
  } catch (error) {
    postMessage({id, failed: error?.message ?? String(error)});
  }
};
