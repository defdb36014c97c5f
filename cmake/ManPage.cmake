# Writes the manual page of the viewer from its own --help and --version, as
# help2man reads them, compressed as Debian keeps manual pages.
#   cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DVERSION=... -DOUTPUT=<page>.1.gz -P ManPage.cmake
# The version is given: help2man would take the first word of the program's
# own version line ("KV Item Viewer 1.0.0") for the program's name.
get_filename_component(page "${OUTPUT}" NAME_WE)
set(plain "${OUTPUT}.tmp")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1
          "--name=viewer for the item database of the game Karvellan"
          "--version-string=${VERSION}"
          --output=${plain} "${PROGRAM}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed (${result}) on ${PROGRAM}")
endif()
# -n: no name or time stamp inside, so the same page gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${plain}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE result)
file(REMOVE "${plain}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed (${result})")
endif()
