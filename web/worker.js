// The worker around the core: createCore (Emscripten's, above) gets the
// WebAssembly from kCoreWasm (above) rather than fetching it, and every
// message {id, name, args} from the page is one call of the core's
// function `name`, answered with {id, answer} (the parsed JSON) or {id,
// failed}. A count reports {progress} on its way (exports.cpp).

// A line at the console is cut at 1024 bytes; a field is cut at as many
// characters, so that no text can fill the core's stack.
const kLongestField = 1024;

function wasmBytes() {
  const text = atob(kCoreWasm);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

const core = createCore({wasmBinary: wasmBytes()});
core.then(() => postMessage({ready: true}),
          (error) => postMessage({failed: String(error)}));

onmessage = async (event) => {
  const {id, name, args} = event.data;
  try {
    const module = await core;
    const texts = args.map((arg) => String(arg).slice(0, kLongestField));
    const answer = module.ccall(name, 'string', texts.map(() => 'string'), texts);
    postMessage({id, answer: JSON.parse(answer)});
  } catch (error) {
    postMessage({id, failed: String(error)});
  }
};
