# The Windows package: one zip that unpacks to a single folder
# zunak-<version>-win64 for a sysop: the program, a README written for
# Windows, the licence, the manual as plain text (a Windows machine has no
# man), a commented settings file and an example system to try zunak on.
# Every text file has CR LF line ends, as Notepad and the rest of Windows
# expect.
# The two manual pages, zunak(1) and zunak.cfg(5), as zunak.txt and
# zunak.cfg.txt.
set(zunak_manual_texts)
foreach(page zunak.1 zunak.cfg.5)
  string(REGEX REPLACE "\\.[15]$" ".txt" text_name ${page})
  set(text ${CMAKE_BINARY_DIR}/${text_name})
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMANUAL=${CMAKE_BINARY_DIR}/${page} -DTEXT=${text}
            -P ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/${page} ${CMAKE_SOURCE_DIR}/cmake/manual-to-text.cmake
    COMMENT "Formatting the manual page ${page} as ${text_name}")
  list(APPEND zunak_manual_texts ${text})
endforeach()
add_custom_target(manual-text ALL DEPENDS ${zunak_manual_texts})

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
install(FILES ${zunak_manual_texts} DESTINATION .)
install(FILES examples/Med.Fld DESTINATION example)

set(CPACK_PACKAGE_NAME zunak)
set(CPACK_PACKAGE_VENDOR "The zunak developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zunak-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
