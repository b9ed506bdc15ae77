# Formats the manual page, its tables too (-t), as plain ASCII text with
# CR LF line ends, in the form for Windows (the register windows set: the
# examples and files of Windows, none of a POSIX system):
# cmake -DMANUAL=zunak.1 -DTEXT=zunak.txt -P manual-to-text.cmake
# Without -P-cbou groff writes bold and underline as backspace overstrikes
# and colour as escape sequences.
find_program(GROFF groff REQUIRED)
execute_process(
  COMMAND ${GROFF} -t -man -rwindows=1 -Tascii -P-cbou ${MANUAL}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${MANUAL}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
