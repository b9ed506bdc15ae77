# The compiler and linker flags of a Debian package build, as dpkg-buildflags
# gives them: CPPFLAGS and CXXFLAGS for every compile, LDFLAGS for every link.
# Without DEB_BUILD_MAINT_OPTIONS in the environment every hardening feature
# is asked for (stack protector, fortified functions, read-only relocations
# bound at start); the program is position-independent, so that it loads at
# a random address. They are read anew at each configure, so a build follows
# the distribution's current defaults.
find_program(ZUNAK_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(zunak_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(zunak_maint_options "hardening=+all")
endif()

# The file prefix map takes the current folder as the source tree's root.
function(zunak_debian_flags kind result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${zunak_maint_options}"
            ${ZUNAK_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

zunak_debian_flags(CPPFLAGS zunak_cppflags)
zunak_debian_flags(CXXFLAGS zunak_cxxflags)
zunak_debian_flags(LDFLAGS zunak_ldflags)
add_compile_options(${zunak_cppflags} ${zunak_cxxflags})
add_link_options(${zunak_ldflags})
message(STATUS "Debian build flags: ${zunak_cppflags} ${zunak_cxxflags}; linker: ${zunak_ldflags}")

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
