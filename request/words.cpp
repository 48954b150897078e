#include "request/words.h"

namespace aufgaben {

std::string words(const Status& status, FrontEnd front_end) {
  (void)front_end;
  switch (status.code()) {
    case Status::Code::kOk:
      return {};
    // The draw's refusals and notes.
    case Status::Code::kBoxTooWide:
    case Status::Code::kBoxTooFarFromZero:
      break;
    // The fields' refusals.
  }
  return {};
}

}  // namespace aufgaben
