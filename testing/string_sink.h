// A ByteSink that keeps everything written to it, and each write apart, for
// tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"

namespace aufgaben {

class StringSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    text.append(bytes);
    writes.emplace_back(bytes);
    return true;
  }

  std::string text;
  std::vector<std::string> writes;
};

}  // namespace aufgaben
