// The C functions that the page's worker calls through Emscripten's ccall:
// strings in, one JSON string out (binding.h). The answer lives until the
// next call, and the worker copies it at once. One practice per worker.
#include <emscripten/emscripten.h>

#include <string>

#include "web/binding.h"

// Tells the page how far a count has come; runs in the worker.
EM_JS(void, post_progress, (double share),
      { postMessage({progress : share}); });

namespace {

std::string& last_answer() {
  static std::string answer;
  return answer;
}

const char* hand_over(std::string answer) {
  last_answer() = std::move(answer);
  return last_answer().c_str();
}

aufgaben::web::Practice& practice() {
  static aufgaben::web::Practice session;
  return session;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* aufgaben_count(const char* fields) {
  double shown = -1;
  return hand_over(aufgaben::web::count(fields, [&shown](double share) {
    // A hundred steps are enough to see it move.
    if (share - shown < 0.01) return;
    shown = share;
    post_progress(share);
  }));
}

// `page` is the page's own text, too long for the stack that strings
// passed by ccall go on: the worker puts it on the heap.
EMSCRIPTEN_KEEPALIVE const char* aufgaben_sheet(const char* fields,
                                                const char* page) {
  return hand_over(aufgaben::web::sheet(fields, page));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_page_facts() {
  return hand_over(aufgaben::web::page_facts());
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_package_settings(
    const char* content) {
  return hand_over(aufgaben::web::package_settings(content));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_read_address(const char* hash) {
  return hand_over(aufgaben::web::read_address(hash));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_address(const char* part,
                                                  const char* fields) {
  return hand_over(aufgaben::web::address(part, fields));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_student_link(const char* part,
                                                       const char* fields,
                                                       const char* base) {
  return hand_over(aufgaben::web::student_link(part, fields, base));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_start(const char* fields) {
  return hand_over(practice().start(fields));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_next() {
  return hand_over(practice().next());
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_answer(const char* first,
                                                          const char* second) {
  return hand_over(practice().answer(first, second));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_hint() {
  return hand_over(practice().hint());
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_finish() {
  return hand_over(practice().finish());
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_report(const char* mastery) {
  return hand_over(practice().report(mastery));
}

EMSCRIPTEN_KEEPALIVE const char* aufgaben_practice_resume(const char* suspend) {
  return hand_over(practice().resume(suspend));
}

}  // extern "C"
