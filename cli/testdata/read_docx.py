"""Reads a Word document back with python-docx, as a teacher's tools would.

Prints the body in order, one line each: "P <style> <formulas> <text>" for
a paragraph (its style, how many Office Math formulas it holds, its text
outside them), "T <row>" for each row of a table, its cells' texts joined
by " | " (a formula in a cell as [m]), and "I <count>" for the pictures.
"""
import sys

import docx
import docx.table
import docx.text.paragraph
from docx.oxml.ns import qn

MATH = "{http://schemas.openxmlformats.org/officeDocument/2006/math}oMath"


def cell_text(cell):
    parts = []
    for paragraph in cell.paragraphs:
        formulas = len(paragraph._p.findall(MATH))
        parts.append(paragraph.text + " [m]" * formulas)
    return " ".join(parts).strip()


def main(path):
    document = docx.Document(path)
    body = document.element.body
    for child in body.iterchildren():
        if child.tag == qn("w:p"):
            paragraph = docx.text.paragraph.Paragraph(child, document)
            formulas = len(child.findall(MATH))
            print("P", paragraph.style.name.replace(" ", "_"), formulas,
                  paragraph.text)
        elif child.tag == qn("w:tbl"):
            table = docx.table.Table(child, document)
            for row in table.rows:
                print("T", " | ".join(cell_text(c) for c in row.cells))
    print("I", len(document.inline_shapes))


if __name__ == "__main__":
    main(sys.argv[1])
