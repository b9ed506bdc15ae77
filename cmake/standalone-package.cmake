# The standalone Linux download: one folder zunak-<version>-linux-<machine>
# in a .tar.gz, with the program as the release build links it (statically
# where the toolchain can), README, LICENSE, NEWS, the manual pages, the
# commented settings file and the example system. Its files are installed
# only into the package, never by cmake --install.
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" zunak_machine)
set(zunak_standalone COMPONENT standalone EXCLUDE_FROM_ALL)
install(TARGETS zunak RUNTIME DESTINATION . ${zunak_standalone})
install(FILES README.md LICENSE NEWS.md doc/zunak.cfg.example ${CMAKE_BINARY_DIR}/zunak.1
              ${CMAKE_BINARY_DIR}/zunak.cfg.5 DESTINATION . ${zunak_standalone})
install(DIRECTORY examples/ DESTINATION examples ${zunak_standalone} PATTERN run-example.cmake EXCLUDE)

set(CPACK_GENERATOR TGZ)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL standalone)
set(CPACK_PACKAGE_FILE_NAME zunak-${PROJECT_VERSION}-${zunak_machine})
set(CPACK_ARCHIVE_STANDALONE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
