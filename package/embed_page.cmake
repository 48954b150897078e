# Writes OUTPUT, a C++ file whose practice_page() returns the bytes of PAGE.
file(READ ${PAGE} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${PAGE} ist leer")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT}.tmp
     "#include \"package/practice_page.h\"\n"
     "namespace {\nconstexpr char kPage[] = {${bytes}};\n}\n"
     "std::string_view aufgaben::practice_page() {\n"
     "  return {kPage, sizeof kPage};\n}\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
