# zunak.exe under wine with a pseudo-terminal for its console (the host's
# script(1)): bytes that the charset cannot decode show as "?", as they do
# when the output is redirected.
#   cmake -DZUNAK=<zunak.exe> -DWORK=<folder> -P console_through_pty.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# An ANSI byte that no character has, and a byte that is no UTF-8.
set(cases "ANSI|Z\\x81rich|Z?RICH" "UTF-8|Z\\xFFrich|Z?RICH")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 charset)
  list(GET fields 1 tag)
  list(GET fields 2 shown)
  execute_process(COMMAND printf "Address 1:1/1\\nEchoArea ${tag} p\\n" OUTPUT_FILE "${WORK}/Squish.Cfg")
  file(WRITE "${WORK}/zunak.cfg" "Charset ${charset}\n")
  execute_process(COMMAND script -qec "wine '${ZUNAK}' -n Squish.Cfg Med.Fld" "${WORK}/typescript"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  file(READ "${WORK}/typescript" seen)
  # The console shows the tag on a line of its own.
  string(FIND "${seen}" "\n${shown}\r" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Charset ${charset}: the console did not show ${shown} (status ${status}):\n${seen}")
  endif()
endforeach()
