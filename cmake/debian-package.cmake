# The Debian package, built in a folder of its own (the deb preset), so that
# no other configure changes what it installs: the program under /usr
# reading /etc/zunak.cfg, the manual pages and the changelog compressed as
# Debian wants them, the example to try zunak on, and the package's
# description. cpack -G DEB makes it.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR NOT ZUNAK_SYSTEM_SETTINGS STREQUAL "/etc/zunak.cfg")
  message(FATAL_ERROR "The Debian package installs under /usr and reads /etc/zunak.cfg, "
                      "not under ${CMAKE_INSTALL_PREFIX} and ${ZUNAK_SYSTEM_SETTINGS}: use the deb preset")
endif()

set(ZUNAK_PACKAGE_MAINTAINER "zunak packager <packager@zunak.invalid>" CACHE STRING
    "The maintainer of the Debian package, named in its control file and its changelog")
include(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.cmake)

# gzip -9n: the best compression, no name or time in the header, so that
# the same sources make the same package.
find_program(ZUNAK_GZIP gzip REQUIRED)
function(zunak_gzip file)
  execute_process(COMMAND ${ZUNAK_GZIP} -9nf ${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

set(zunak_debian ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${zunak_debian})
foreach(page zunak.1 zunak.cfg.5)
  file(COPY_FILE ${CMAKE_BINARY_DIR}/${page} ${zunak_debian}/${page})
  zunak_gzip(${zunak_debian}/${page})
endforeach()
install(FILES ${zunak_debian}/zunak.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zunak_debian}/zunak.cfg.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)

zunak_debian_changelog(${CMAKE_SOURCE_DIR}/NEWS.md ${zunak_debian}/changelog
                       ${PROJECT_VERSION} "${ZUNAK_PACKAGE_MAINTAINER}")
zunak_gzip(${zunak_debian}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md)
install(FILES ${zunak_debian}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The example system, to copy and run zunak on.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN run-example.cmake EXCLUDE)

# Stripped as Debian strips: no symbols, and no sections a run never reads.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zunak\"
                              COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${ZUNAK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION "zunak reads the area definitions of the Squish mail processor and appends a
folder to the message editor's folder list (Med.Fld) for every new netmail,
bad, dupe or echo area, keeping every existing folder byte for byte and the
old list as a backup.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_ZUNAK_DEBIAN_BUILD ON)
