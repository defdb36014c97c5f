# Writes the manual page of the viewer from its own --help and --version, as
# help2man reads them, compressed as Debian keeps manual pages. The synopsis is
# help2man's own: the "Usage:" line and the "or:" lines after it.
#   cmake -DHELP2MAN=... -DGZIP=... [-DPRECONV=...] -DPROGRAM=... -DVERSION=... -DOUTPUT=<page>.1.gz
#         -P ManPage.cmake
# The version is given: help2man would take the first word of the program's
# own version line ("KV Item Viewer 1.0.0") for the program's name.
get_filename_component(page "${OUTPUT}" NAME_WE)
set(plain "${OUTPUT}.tmp")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 --locale=C.UTF-8
          "--name=viewer for the item database of the game Karvellan"
          "--version-string=${VERSION}"
          --output=${plain} "${PROGRAM}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed (${result}) on ${PROGRAM}")
endif()
# Text beyond ASCII as groff's own escapes, which every locale's man shows:
# the arrow as groff's arrow, "->" where the terminal has none; the rest as
# preconv writes it (\[uXXXX]).
file(READ "${plain}" roff)
string(REPLACE "→" "\\(->" roff "${roff}")
file(WRITE "${plain}" "${roff}")
if(PRECONV)
  execute_process(COMMAND "${PRECONV}" -r -e UTF-8 "${plain}" OUTPUT_FILE "${plain}.ascii" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "preconv failed (${result})")
  endif()
  file(RENAME "${plain}.ascii" "${plain}")
endif()
# -n: no name or time stamp inside, so the same page gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${plain}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE result)
file(REMOVE "${plain}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed (${result})")
endif()
