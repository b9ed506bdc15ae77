# Runs zunak on a copy of the shipped example, so the tracked files stay as
# they are: cmake -DZUNAK=path/to/zunak -DWORK=folder -P run-example.cmake
# (-DEMULATOR=wine for a cross-built zunak.exe)
if(NOT ZUNAK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZUNAK=<zunak> -DWORK=<folder> -P run-example.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/Squish.Cfg" "${CMAKE_CURRENT_LIST_DIR}/zunak.cfg"
          "${CMAKE_CURRENT_LIST_DIR}/Med.Fld" DESTINATION "${WORK}")
message(STATUS "Running zunak in ${WORK}")
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" Squish.Cfg Med.Fld WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
message(STATUS "zunak exit status: ${status} (0 nothing added, 1 folders added, 2 faulty lines, 3 fatal)")
file(SIZE "${WORK}/Med.Fld" new_size)
file(SIZE "${WORK}/Med.bak" old_size)
message(STATUS "Med.Fld: ${new_size} bytes, Med.bak (the list before the run): ${old_size} bytes")
if(NOT status MATCHES "^[012]$")
  message(FATAL_ERROR "zunak failed")
endif()
