# Read by cpack for each package it makes. A Debian package comes only from
# the build folder of the deb preset: from any other its program would be
# linked statically, built without the distribution's flags and read the
# settings file of another prefix.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_ZUNAK_DEBIAN_BUILD)
  message(FATAL_ERROR "The Debian package is made in the deb preset's build folder: cmake --workflow --preset deb")
endif()
