// The zipped documents: the learning-platform packages and the Word
// document, their files written from a sheet's tasks (qti_package.cpp,
// scorm_package.cpp, docx_document.cpp) for the front end to zip
// (zip_archive.h for aufgaben, a zip library in the page), and the page
// built into aufgaben that a SCORM package carries (practice_page.h). The
// same tasks and settings give the same files, byte for byte, wherever
// they are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"
#include "search/task.h"
#include "search/task_list.h"
#include "sheet/sheet.h"

namespace aufgaben {

// A file of a package or of the Word document, to be zipped.
struct PackageFile {
  std::string name;
  std::string bytes;
};

// A file of a package, its bytes written by write(out).
template <typename Write>
PackageFile package_file(std::string name, Write write) {
  return {std::move(name), written(write)};
}

// Whether a QTI test shows each item's solution steps once its one
// submission is in, or keeps them back (a graded test whose solutions are
// handed out later).
enum class QtiSolutions { kShown, kWithheld };

// The QTI 2.1 content package (qti_package.cpp): imsmanifest.xml, the
// assessmentTest aufgabenblatt.xml and one assessmentItem aufgabe_N.xml
// per task. Every item allows one submission.
std::vector<PackageFile> qti_package(TaskSpan tasks, const SheetInfo& info,
                                     QtiSolutions solutions);

// The SCORM 1.2 package (scorm_package.cpp): imsmanifest.xml and the
// practice page `page` (aufgaben.html) as index.html, fixed to the tasks of
// `info` (bounds, seed, `count` tasks) and to the mastery score `mastery`
// (0 to 100); nothing when `page` lacks the page's package placeholder.
std::vector<PackageFile> scorm_package(size_t count, const SheetInfo& info,
                                       int mastery, std::string_view page);

// The Word document (docx_document.cpp), the files of its package in
// their order: [Content_Types].xml, _rels/.rels, word/document.xml,
// word/styles.xml, word/settings.xml, word/_rels/document.xml.rels, the
// QR code of the practice where SheetInfo::practice_link is set
// (word/media/qr-code.svg) and each solution's sketch
// (word/media/skizzeN.svg). What the LaTeX sheet holds (a sheet, its
// groups, a class test, the tasks or the solutions alone), with its page
// breaks, every formula an Office Math formula.
std::vector<PackageFile> docx_document(TaskSpan tasks, const SheetInfo& info);

// What a SCORM package's page practises, as scorm_package writes it into
// the page's meta element "aufgaben-lernpaket" (grenzen=L,U&anzahl=N&seed=S
// &bestehen=P, then laenge=, faktor= and abstand= where a filter narrows
// anything, "1%20bis%203" for a range; the keys those of the table of
// fields, io/fields.h), read back as the texts of the page's fields. The
// package writes and the page reads (through the binding) by this one
// definition. Nothing where `content` is not such a text: a key unknown, twice
// or missing, or bounds without their comma.
struct PackageSettings {
  std::string lower;
  std::string upper;
  std::string count;
  std::string seed;
  std::string mastery;
  std::string length;  // empty: no filter
  std::string s;       // empty: no filter
  std::string d;       // empty: no filter
  std::string ohne_p;  // "1": no task with A or B at P; empty: every task
};
std::optional<PackageSettings> read_package_settings(std::string_view content);

}  // namespace aufgaben
