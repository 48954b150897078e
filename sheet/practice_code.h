// The block by which a printed or mailed sheet leads a student to the
// practice of its own tasks (SheetInfo::practice_link): its QR code, a
// sentence on what the practice does, and the link itself, for LaTeX and
// for HTML. The LaTeX and HTML sheets write it on their first page, after
// the header line.
#pragma once

#include <string>
#include <string_view>

#include "io/output.h"

namespace aufgaben {

// The sentence beside the code.
inline constexpr std::string_view kPracticeCodeText =
    "Diese Aufgaben online üben: den QR-Code scannen oder die Adresse "
    "öffnen. Jede Antwort wird geprüft, die Lösung erst nach zwei "
    "Versuchen gezeigt.";

// The side of the LaTeX code, quiet zone included, at most (in
// micrometres) and the size of a module at most: a short link's code is
// 0.8 mm a module, a long one's smaller, never wider than 4 cm.
inline constexpr int kLatexCodeSide = 40'000;
inline constexpr int kLatexModule = 800;

void write_latex_practice_code(std::string_view link, Output& out);
void write_html_practice_code(std::string_view link, Output& out);

}  // namespace aufgaben
