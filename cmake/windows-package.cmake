# The Windows package: one zip that unpacks to a single folder
# zunak-<version>-win64 with the program, the README, the commented example
# files and the manual as plain text (a Windows machine has no man).
set(zunak_manual_text ${CMAKE_BINARY_DIR}/zunak.txt)
add_custom_command(
  OUTPUT ${zunak_manual_text}
  COMMAND ${CMAKE_COMMAND} -DMANUAL=${CMAKE_BINARY_DIR}/zunak.1 -DTEXT=${zunak_manual_text}
          -P ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/zunak.1 ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
  COMMENT "Formatting the manual as zunak.txt")
add_custom_target(manual-text ALL DEPENDS ${zunak_manual_text})

install(TARGETS zunak RUNTIME DESTINATION .)
install(FILES README.md ${zunak_manual_text} DESTINATION .)
install(FILES doc/zunak.cfg.example doc/Squish.Cfg.example DESTINATION .)

set(CPACK_PACKAGE_NAME zunak)
set(CPACK_PACKAGE_VENDOR "The zunak developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zunak-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
