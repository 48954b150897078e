// Output: gathers the program's text and hands it to a ByteSink in large
// blocks. Text reaches the sink only when the buffer fills up or on flush(),
// so a caller that is about to wait for the user must flush first. Once the
// sink has refused a block, everything after it is dropped and failed() says
// so; what that means (a reader gone, a full disk) is for the caller to
// decide. The sink must outlive the Output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace aufgaben {

// Where the program's bytes finally go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of `bytes`, in order, and returns true; returns false when they
  // could not all be taken, after which the sink takes nothing more.
  virtual bool write(std::string_view bytes) = 0;
};

class Output {
 public:
  explicit Output(ByteSink& sink) : sink_(sink) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { flush(); }

  // The common cases are inline: a report appends some twenty pieces and as
  // many numbers, and the program's speed is that of writing reports.
  void append(std::string_view text) {
    if (text.size() > kShortText || kCapacity - size_ < kShortText) {
      append_slowly(text);
      return;
    }
    std::memcpy(buffer_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }

  // Writes a whole number in decimal, with a leading "-" when negative.
  void append_integer(int64_t value) {
    commit(write_whole(reserve(kLongestExact), value));
  }
  void append_integer(uint64_t value) {
    commit(write_large(reserve(kLongestExact), value));
  }

  // Hands everything gathered so far to the sink.
  void flush();

  // True once the sink has refused output: nothing appended since reached
  // it, and nothing appended from now on will.
  bool failed() const { return failed_; }

  // For text built in place: returns room for `size` bytes (at most 64 KiB)
  // at the end of the buffer; the caller writes there and passes the end of
  // what it wrote to commit() before any other call.
  char* reserve(size_t size) {
    if (kCapacity - size_ < size) flush();
    return buffer_.data() + size_;
  }
  void commit(const char* end) {
    size_ = static_cast<size_t>(end - buffer_.data());
  }

  // Text built in place is written piece by piece, each piece at `out`
  // returning the end of what it wrote: the position goes in and out by
  // value so that it stays in a register (kept in a variable changed
  // through references, it went to memory after every byte). A literal
  // piece, without its terminating NUL:
  template <size_t N>
  static char* write_literal(char* out, const char (&piece)[N]) {
    std::memcpy(out, piece, N - 1);
    return out + N - 1;
  }

  // Room that write_whole needs: a sign and 19 digits, rounded up.
  static constexpr size_t kLongestExact = 24;

  // Writes `value` at `out` (room for kLongestExact) and returns the end.
  // Exercises are mostly made of numbers from −99 to 99; those are copied
  // from a table, without a branch per sign or digit, the rest are written
  // by write_large.
  static char* write_whole(char* out, int64_t value) {
    if (value > -kSmallLimit && value < kSmallLimit) {
      const SmallNumber& small = kSmallNumbers[value + kSmallLimit - 1];
      std::memcpy(out, small.text.data(), small.text.size());
      return out + small.size;
    }
    auto magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
      *out++ = '-';
      magnitude = 0 - magnitude;
    }
    return write_large(out, magnitude);
  }
  static char* write_large(char* out, uint64_t magnitude);

 private:
  static constexpr size_t kCapacity = size_t{1} << 16;

  struct SmallNumber {
    std::array<char, 4> text;  // room to copy whole, even for "-99"
    size_t size;
  };
  static constexpr int64_t kSmallLimit = 100;
  static constexpr std::array<SmallNumber, 2 * kSmallLimit - 1> kSmallNumbers =
      [] {
        std::array<SmallNumber, 2 * kSmallLimit - 1> numbers{};
        for (int64_t v = 1 - kSmallLimit; v < kSmallLimit; ++v) {
          SmallNumber& n = numbers[static_cast<size_t>(v + kSmallLimit - 1)];
          int64_t magnitude = v < 0 ? -v : v;
          if (v < 0) n.text[n.size++] = '-';
          if (magnitude >= 10) {
            n.text[n.size++] = static_cast<char>('0' + magnitude / 10);
            magnitude %= 10;
          }
          n.text[n.size++] = static_cast<char>('0' + magnitude);
        }
        return numbers;
      }();
  static constexpr size_t kShortText = 1024;

  void append_slowly(std::string_view text);
  void hand_to_sink(std::string_view bytes);

  ByteSink& sink_;
  bool failed_ = false;
  std::array<char, kCapacity> buffer_{};
  size_t size_ = 0;
};

// A ByteSink that appends everything to a string the caller owns, for text
// that is wanted whole (a reply, a document handed to the page).
class StringAppender : public ByteSink {
 public:
  explicit StringAppender(std::string& text) : text_(text) {}
  bool write(std::string_view bytes) override {
    text_.append(bytes);
    return true;
  }

 private:
  std::string& text_;
};

// `text` as HTML, XML and SVG take it in their text and their attributes,
// character for character: the five characters of their syntax (& < > " ')
// as references, so that no text makes markup.
inline void append_markup_escaped(Output& out, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view reference;
    switch (text[i]) {
      case '&':
        reference = "&amp;";
        break;
      case '<':
        reference = "&lt;";
        break;
      case '>':
        reference = "&gt;";
        break;
      case '"':
        reference = "&quot;";
        break;
      case '\'':
        reference = "&#39;";
        break;
      default:
        continue;
    }
    out.append(text.substr(from, i - from));
    out.append(reference);
    from = i + 1;
  }
  out.append(text.substr(from));
}

// What `write` appends to an Output, as one string: for text that is
// wanted whole rather than streamed.
template <typename Write>
std::string written(Write write) {
  std::string text;
  StringAppender sink(text);
  {
    Output out(sink);
    write(out);
  }
  return text;
}

}  // namespace aufgaben
