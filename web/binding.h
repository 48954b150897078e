// The page's one way into the core. Every request the page makes is one
// call here with the texts of its fields, and every answer is one JSON
// object in a string, so that the page only shows and collects: numbers
// are read, tasks drawn, sheets written and answers checked by the same
// code as in aufgaben, and a request with the same values gives the same
// bytes as the command line.
//
// Every answer has "ok": true, or "ok": false and "error", one German
// sentence naming the field. No input makes a call throw or abort.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/check.h"
#include "practice/session.h"
#include "search/task_list.h"
#include "sheet/sheet.h"

namespace aufgaben::web {

// `fields` is always what the page's form holds, by the keys of its
// address, form-encoded: "unten=-5&oben=5&anzahl=10&laenge=1+bis+3"
// (read_page_fields in request/request.h, where every field is read for
// aufgaben and the page alike; the keys are the table's, io/fields.h).

// {"ok":true,"count":"384","shown":["Zwischen −5 und 5 gibt es ","384",
// " Aufgaben."]}: the number of exercises (that pass the filters), as
// aufgaben anzahl, and the sentence the page shows it in, in three pieces
// with the count (grouped by threes) in the middle.
// `progress` is called now and then with the share done, 0 to 1.
std::string count(std::string_view fields,
                  const std::function<void(double)>& progress);

// {"ok":true,"seed":"42","notes":[...],"tasks":10,"name":
// "aufgabenblatt-42.txt","type":"text/plain","document":"..."}: the sheet
// in the format of field "format" (text, json, latex, html, moodle, or
// body: the HTML sheet's body for the page), as aufgaben blatt writes it,
// with the name and media type of its download. For a package (scorm,
// qti) "files":[{"name":"imsmanifest.xml","text":"..."},...] instead of
// "document": the members, which the page zips. `page` is the page itself,
// which a SCORM package carries.
std::string sheet(std::string_view fields, std::string_view page);

// What the page shows before it asks anything: the CSS that gives tasks,
// solutions, sketches and class tests their look; what each part's form
// (and the fields of a download) holds when the address names nothing,
// "forms":{"blatt":{"unten":"-5",…,"raster":false,…},"ueben":{…},
// "anzahl":{…},"downloads":{"format":"text","bestehen":"50",
// "ohne-loesungen":false}}, the boxes as true or false; the hints of empty
// fields that stand for a default, "hints":{"blatt":{"punkte":"1,1,1,1",
// …},"ueben":{},"anzahl":{}}; and the defaults by name, {"ok":true,
// "css":"...","forms":{…},"hints":{…},"defaults":
// {"unten":"-5","oben":"5","blatt":"10","ueben":"5","bestehen":"50",
// "punkte":"1,1,1,1","notenschluessel":"85,70,55,40,20"}} (blatt and
// ueben: the number of tasks of the part; punkte and notenschluessel: what
// a class test takes when its fields are empty).
std::string page_facts();

// {"ok":true,"unten":"-5","oben":"5","anzahl":"4","seed":"3","laenge":"",
// "faktor":"","abstand":"","bestehen":"50"}: what a SCORM package's page
// practises, from the content of its meta element "aufgaben-lernpaket"
// (read_package_settings), named as the page's fields are.
std::string package_settings(std::string_view content);

// The address `hash` ("#blatt&grenzen=-5,5&anzahl=4", location.hash) as
// the page opens it (read_page_address): {"ok":true,"part":"blatt",
// "values":{…every field of its form…}}, with "error" (a German sentence)
// after them where the address is bad.
std::string read_address(std::string_view hash);

// {"ok":true,"address":"#blatt&grenzen=-5,5&anzahl=10"}: the address of
// `part`'s form holding `fields` (page_address), which the page writes
// whenever a field is edited.
std::string address(std::string_view part, std::string_view fields);

// {"ok":true,"link":"https://schule.example/aufgaben.html#s=…","qr":
// "<svg …>"}: the link for students to the practice of the tasks that
// `part`'s form (blatt or ueben) shows with `fields`, the seed drawn
// among them (student_address, request/page_form.h), on the page at
// `base` (location.href), and its QR code. Where the page is not served
// from http or https (opened as a file), "note" instead of "qr", a German
// sentence that says why no phone can follow the link. A sheet of groups
// has none.
std::string student_link(std::string_view part, std::string_view fields,
                         std::string_view base);

// A practice as aufgaben ueben has it, a task at a time.
class Practice {
 public:
  Practice() = default;
  // The session points into tasks_: a copy would practise the original's.
  Practice(const Practice&) = delete;
  Practice& operator=(const Practice&) = delete;

  // Draws the tasks: {"ok":true,"seed":"42","notes":[...],"tasks":5}.
  std::string start(std::string_view fields);

  // The next task: {"ok":true,"kind":"task","number":1,"of":5,
  // "statement":"<p>…</p>","asks":"both"}, or, after the last one or when
  // no practice runs, {"ok":true,"kind":"end","result":"Ergebnis: …"}.
  std::string next();

  // What the student typed: for A and B while both are asked for, in
  // `first` alone while the other point is asked for ("Punkt"). Answers
  // {"kind": …} with
  //  "hint" (text; a field held "?"), "no_point" (text, field "A", "B" or
  //  "Punkt"), "end" (result; a field held "q"), or the verdict "right",
  //  "one_right", "try_again" or "solved" with "text", "asks" ("both",
  //  "other", "done") and, when solved, "solution" (steps and sketch).
  std::string answer(std::string_view first, std::string_view second);

  // {"ok":true,"kind":"hint","text":"Tipp: …"}.
  std::string hint();

  // Ends the practice: {"ok":true,"kind":"end","result":"Ergebnis: …",
  // "review":[…]}, the review of every task (see binding.cpp's review()).
  std::string finish();

  // For a learning platform (SCORM 1.2): how the practice stands,
  // {"ok":true,"score":"40","status":"incomplete","suspend":"1;2;1"}:
  // the share of all tasks answered right in whole percent, rounded down
  // (tasks not done count as not right); "incomplete" while tasks remain
  // and the student has not ended the practice, then "passed" or "failed"
  // against `mastery` (percent); and what resume() takes to go on from
  // here.
  std::string report(std::string_view mastery) const;
  // Goes on where report()'s "suspend" was taken, after start() with the
  // same settings: the next task is the first not finished then, or, where
  // the student had ended the practice early, its end.
  std::string resume(std::string_view suspend);

 private:
  TaskList tasks_;
  SheetInfo info_;  // how a solution is written
  // Over tasks_: what is counted, decided and resumed.
  PracticeSession session_;
};

}  // namespace aufgaben::web
