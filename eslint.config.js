// ESLint's rules for the project's JavaScript: the recommended set, and
// every name either declared or one the file's surroundings provide.
// Each kind of file runs somewhere else, so each has its own globals:
//   - web/page.js is the page's module script, in the browser;
//   - web/worker.js runs in the page's worker, after Emscripten's output,
//     which defines createCore;
//   - the .mjs files (tests, benchmark, the page's build) run in Node.js,
//     and where they drive a browser through puppeteer the callbacks of
//     page.evaluate run in that browser, so they see its names too.
// `make lint` runs it (npx --no-install eslint .) beside clang-tidy.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {ignores: ['node_modules/', 'build/']},
  js.configs.recommended,
  {
    files: ['web/page.js'],
    languageOptions: {
      sourceType: 'module',
      globals: {...globals.browser},
    },
  },
  {
    files: ['web/worker.js'],
    languageOptions: {
      // Inlined as a classic script after Emscripten's output.
      sourceType: 'script',
      globals: {...globals.worker, createCore: 'readonly'},
    },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: {...globals.node},
    },
  },
  {
    // puppeteer's page.evaluate and its kin run their callbacks in the
    // browser.
    files: [
      'web/page_test.mjs',
      'package/scorm_test.mjs',
      'package/qti_engine_test.mjs',
      'cli/sketch_labels_test.mjs',
      'bench/page_bench.mjs',
    ],
    languageOptions: {
      globals: {...globals.browser},
    },
  },
  {
    files: ['eslint.config.js'],
    languageOptions: {
      sourceType: 'module',
      globals: {...globals.node},
    },
  },
];
