# Makes the Windows zip from a build folder and checks it as a user gets it:
# exactly the files the README.txt names, every text file with CR LF line
# ends, the manual's tables formatted, and version information in zunak.exe.
#   cmake -DBUILD=<mingw build folder> -DVERSION=<x.y.z> -DWINDRES=<windres>
#         -P check-windows-zip.cmake
foreach(required BUILD VERSION WINDRES)
  if(NOT ${required})
    message(FATAL_ERROR "usage: cmake -DBUILD=<folder> -DVERSION=<x.y.z> -DWINDRES=<windres> -P check-windows-zip.cmake")
  endif()
endforeach()

set(work ${BUILD}/zip-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/unpacked)
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${work}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
set(folder zunak-${VERSION}-win64)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${work}/${folder}.zip
                WORKING_DIRECTORY ${work}/unpacked RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the zip ${work}/${folder}.zip does not unpack")
endif()

# Everything under one folder, and nothing else.
set(binary_files zunak.exe example/Med.Fld)
set(text_files README.txt LICENSE.txt zunak.txt zunak.cfg.txt zunak.cfg.example
               example/Squish.Cfg example/Local.Cfg example/AREAS.BBS example/zunak.cfg)
set(expected ${binary_files} ${text_files})
file(GLOB_RECURSE found RELATIVE ${work}/unpacked ${work}/unpacked/*)
list(TRANSFORM expected PREPEND ${folder}/ OUTPUT_VARIABLE expected_paths)
list(SORT found)
list(SORT expected_paths)
if(NOT found STREQUAL expected_paths)
  message(FATAL_ERROR "the zip holds\n  ${found}\nnot\n  ${expected_paths}")
endif()
set(unpacked ${work}/unpacked/${folder})

# CR LF at the end of every line and nowhere a CR or LF alone. The bytes
# are read as hexadecimal, one blank after each: file(READ) as text would
# drop the carriage returns.
foreach(name ${text_files})
  file(READ ${unpacked}/${name} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" rest "${bytes}")
  if(rest MATCHES "(^| )0[ad] " OR NOT bytes MATCHES "0d 0a $")
    message(FATAL_ERROR "${name} has a line end other than CR LF")
  endif()
endforeach()

# The README names every file it describes as the zip has it.
file(READ ${unpacked}/README.txt readme)
foreach(name zunak.exe LICENSE.txt zunak.txt zunak.cfg.txt zunak.cfg.example Squish.Cfg Local.Cfg AREAS.BBS Med.Fld)
  string(FIND "${readme}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not name ${name}")
  endif()
endforeach()
# The files a run makes under the names it makes them, the options of a
# first run, and the stops a Windows sysop meets with what to do.
foreach(text MED.bak MED.tmp MED.lck MED.old "--check" "-q" "(zunak 269)" "(zunak 270)" "attrib -r"
             "Folder list file is open in another program (zunak 272)")
  string(FIND "${readme}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not tell of ${text}")
  endif()
endforeach()
if(NOT readme MATCHES "^zunak ${VERSION} for Windows\n")
  message(FATAL_ERROR "README.txt does not begin with the version of the zip")
endif()

# Both manual pages formatted, no table or manual markup left; the settings
# page's defaults table formatted as a table.
foreach(page zunak.txt zunak.cfg.txt)
  file(READ ${unpacked}/${page} manual)
  foreach(markup "tab(@)" "l l l l." "Type@Options" "\n.TS" "\n.TE" "\n.TP" "\n.SH")
    string(FIND "${manual}" "${markup}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${page} shows the markup \"${markup}\"")
    endif()
  endforeach()
endforeach()
# The manuals' examples are those of the Command Prompt.
file(READ ${unpacked}/zunak.txt manual)
if(NOT manual MATCHES "\n +zunak --check C:\\\\FIDO\\\\SQUISH\\\\SQUISH.CFG C:\\\\FIDO\\\\MED\\\\MED.FLD\r?\n"
   OR manual MATCHES "/fido/|\\| (column|sed|cut)|case \\$\\?")
  message(FATAL_ERROR "zunak.txt shows examples other than those of the Command Prompt")
endif()
file(READ ${unpacked}/zunak.cfg.txt manual)
if(manual MATCHES "/usr/share|PathStyle +Unix")
  message(FATAL_ERROR "zunak.cfg.txt shows files or examples of a POSIX system")
endif()
if(NOT manual MATCHES "\n +NetArea +0x0810 AddOrigin +0x0181 Private KillSnt Local +yes\r?\n +BadArea +0x0000 +0x0100 Local +yes\r?\n")
  message(FATAL_ERROR "zunak.cfg.txt has no defaults table with the rows NetArea and BadArea one under the other")
endif()

# The version information that Explorer shows in the Properties.
execute_process(COMMAND ${WINDRES} -J coff -i ${unpacked}/zunak.exe -O rc
                RESULT_VARIABLE status OUTPUT_VARIABLE resources ERROR_VARIABLE resources)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of zunak.exe:\n${resources}")
endif()
string(REPLACE "." "," numeric_version "${VERSION}")
foreach(entry
    "FILEVERSION ${numeric_version},0"
    "PRODUCTVERSION ${numeric_version},0"
    "VALUE \"ProductName\", \"zunak\""
    "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "VALUE \"FileDescription\", \"[^\"]+\""
    "VALUE \"LegalCopyright\", \"Copyright [^\"]* The zunak developers[^\"]*MIT License[^\"]*\"")
  # Any blanks between words, and any or none after a comma.
  string(REPLACE ", " "," pattern "${entry}")
  string(REPLACE " " "[ \t]+" pattern "${pattern}")
  string(REPLACE "," ",[ \t]*" pattern "${pattern}")
  if(NOT resources MATCHES "${pattern}")
    message(FATAL_ERROR "zunak.exe's version information lacks ${entry}:\n${resources}")
  endif()
endforeach()
message(STATUS "${folder}.zip: the files, CR LF, the formatted manual and the version information are right")
