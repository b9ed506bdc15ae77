# Runs zunak on a copy of the shipped example, so the tracked files stay as
# they are: cmake -DZUNAK=path/to/zunak -DWORK=folder -P run-example.cmake
# (-DEMULATOR=wine for a cross-built zunak.exe)
if(NOT ZUNAK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZUNAK=<zunak> -DWORK=<folder> -P run-example.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/Squish.Cfg" "${CMAKE_CURRENT_LIST_DIR}/Local.Cfg"
          "${CMAKE_CURRENT_LIST_DIR}/AREAS.BBS" "${CMAKE_CURRENT_LIST_DIR}/zunak.cfg"
          "${CMAKE_CURRENT_LIST_DIR}/Med.Fld" DESTINATION "${WORK}")
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" --version)

# First the report of where the list and Squish.Cfg differ: it changes
# nothing either. Its status is 2 here, as the example's Squish.Cfg holds
# two faulty lines on purpose.
message(STATUS "zunak --check Squish.Cfg Med.Fld")
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" --check Squish.Cfg Med.Fld WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE check_status)
message(STATUS "zunak --check exit status: ${check_status} (0 no difference, 1 differences, 2 faulty lines, 3 fatal)")
if(NOT check_status MATCHES "^[012]$")
  message(FATAL_ERROR "zunak --check failed")
endif()

# Then a dry run: the same messages and exit status as the run, and every
# file left as it was.
message(STATUS "Dry run of zunak in ${WORK}")
file(SHA256 "${WORK}/Med.Fld" list_before)
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" --dry-run Squish.Cfg Med.Fld WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE dry_status)
file(SHA256 "${WORK}/Med.Fld" list_after)
if(NOT list_before STREQUAL list_after OR EXISTS "${WORK}/Med.bak" OR EXISTS "${WORK}/Med.tmp")
  message(FATAL_ERROR "the dry run changed the folder")
endif()
message(STATUS "zunak --dry-run exit status: ${dry_status}; nothing was written")

message(STATUS "Running zunak in ${WORK}")
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" Squish.Cfg Med.Fld WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
message(STATUS "zunak exit status: ${status} (0 nothing added, 1 folders added, 2 faulty lines, 3 fatal)")
if(NOT status STREQUAL dry_status)
  message(FATAL_ERROR "the dry run gave ${dry_status}, the run ${status}")
endif()
file(SIZE "${WORK}/Med.Fld" new_size)
file(SIZE "${WORK}/Med.bak" old_size)
message(STATUS "Med.Fld: ${new_size} bytes, Med.bak (the list before the run): ${old_size} bytes")
if(NOT status MATCHES "^[012]$")
  message(FATAL_ERROR "zunak failed")
endif()

# The new list as a table, one folder a line.
message(STATUS "zunak --list Med.Fld")
execute_process(COMMAND ${EMULATOR} "${ZUNAK}" --list Med.Fld WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE list_status)
if(NOT list_status STREQUAL "0")
  message(FATAL_ERROR "zunak --list failed")
endif()
