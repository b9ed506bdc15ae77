# The source package: the source tree as zunak-<version>.tar.gz, without the
# repository, build folders and files a developer leaves at the top; it
# configures and builds as it is. cpack --config CPackSourceConfig.cmake
# makes it.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME zunak-${PROJECT_VERSION})
string(REGEX REPLACE "([][.+*?^$(){}|\\])" "\\\\\\1" zunak_source_root "${CMAKE_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "/\\.git(/|$)"
  "~$"
  "\\.swp$"
  "^${zunak_source_root}/(build|out|\\.cache)/"
  "^${zunak_source_root}/(areas\\.bbs|echoes\\.cfg|squish\\.cfg|zunak\\.cfg)$")
