// Output: gathers the program's text and hands it to a ByteSink in large
// blocks. Text reaches the sink only when the buffer fills up or on flush(),
// so a caller that is about to wait for the user must flush first. The sink
// must outlive the Output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace aufgaben {

// Where the program's bytes finally go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of `bytes`, in order.
  virtual void write(std::string_view bytes) = 0;
};

class Output {
 public:
  explicit Output(ByteSink& sink) : sink_(sink) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { flush(); }

  void append(std::string_view text);
  // Writes a double that holds a whole number as "%.0f" would: its digits,
  // with a leading "-" only when it is negative.
  void append_whole(double value);
  // Hands everything gathered so far to the sink.
  void flush();

 private:
  static constexpr size_t kCapacity = size_t{1} << 16;

  ByteSink& sink_;
  std::array<char, kCapacity> buffer_{};
  size_t size_ = 0;
};

}  // namespace aufgaben
