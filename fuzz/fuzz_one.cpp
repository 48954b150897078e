/*
 * Views libFuzzer's bytes uncopied as text for the one linked-in fuzz_one.
 */
#include "fuzz/fuzz_one.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return aufgaben::fuzz_one(
      std::string_view(reinterpret_cast<const char*>(data), size));
}
