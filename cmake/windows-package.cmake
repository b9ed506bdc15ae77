# The Windows package: one zip that unpacks to a single folder
# zunak-<version>-win64 for a sysop: the program, a README written for
# Windows, the licence, the manual as plain text (a Windows machine has no
# man), a commented settings file and an example system to try zunak on.
# Every text file has CR LF line ends, as Notepad and the rest of Windows
# expect.
set(zunak_manual_text ${CMAKE_BINARY_DIR}/zunak.txt)
add_custom_command(
  OUTPUT ${zunak_manual_text}
  COMMAND ${CMAKE_COMMAND} -DMANUAL=${CMAKE_BINARY_DIR}/zunak.1 -DTEXT=${zunak_manual_text}
          -P ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/zunak.1 ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
  COMMENT "Formatting the manual as zunak.txt")
add_custom_target(manual-text ALL DEPENDS ${zunak_manual_text})
# The settings page, zunak.cfg.txt, is formatted the same way beside it
# once the settings file has a manual page of its own.

# The text files as the zip holds them, in the build folder: <name in the
# zip> <source>. @PROJECT_VERSION@ and the like are filled in.
set(zunak_zip_text ${CMAKE_BINARY_DIR}/zip-text)
set(zunak_zip_texts
  README.txt              doc/windows/README.txt
  LICENSE.txt             LICENSE
  zunak.cfg.example       doc/zunak.cfg.example
  example/Squish.Cfg      examples/Squish.Cfg
  example/Local.Cfg       examples/Local.Cfg
  example/AREAS.BBS       examples/AREAS.BBS
  example/zunak.cfg       examples/zunak.cfg)
while(zunak_zip_texts)
  list(POP_FRONT zunak_zip_texts name source)
  configure_file(${source} ${zunak_zip_text}/${name} @ONLY NEWLINE_STYLE CRLF)
  cmake_path(GET name PARENT_PATH folder)
  install(FILES ${zunak_zip_text}/${name} DESTINATION ./${folder})
endwhile()

install(TARGETS zunak RUNTIME DESTINATION .)
install(FILES ${zunak_manual_text} DESTINATION .)
install(FILES examples/Med.Fld DESTINATION example)

set(CPACK_PACKAGE_NAME zunak)
set(CPACK_PACKAGE_VENDOR "The zunak developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zunak-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
