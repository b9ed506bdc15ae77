# The licence as Debian's copyright file, in its machine-readable form: the
# licence text follows the License field, each line indented by a blank,
# an empty line written as a lone ".". Debian calls this text Expat.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE zunak_licence)
string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]*\n\n" "" zunak_licence_text "${zunak_licence}")
string(REGEX REPLACE "\n$" "" zunak_licence_text "${zunak_licence_text}")
string(REPLACE "\n\n" "\n.\n" zunak_licence_text "${zunak_licence_text}")
string(REPLACE "\n" "\n " zunak_licence_text " ${zunak_licence_text}")
string(REPLACE "Copyright (c) " "" zunak_copyright_holder "${ZUNAK_COPYRIGHT}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zunak

Files: *
Copyright: ${zunak_copyright_holder}
License: Expat
Comment: The MIT License: the text of the LICENSE file of the sources.

License: Expat
${zunak_licence_text}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
