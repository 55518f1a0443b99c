# Installs the build into STAGING and checks what a desktop needs of it: the
# window program in a folder of its own with a bin/ link and the help file
# beside it, velmora-calc in bin/, a valid desktop entry and AppStream
# metainfo, the icon, the manual pages and the licence.

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

function(expect_file path)
  if(NOT EXISTS ${STAGING}/${path} OR IS_DIRECTORY ${STAGING}/${path})
    fail("${path} was not installed")
  endif()
endfunction()

# Runs a validator and fails on any complaint, warnings included.
function(expect_valid)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output MATCHES "(error|warning|Error|Warning|^[EW]:)")
    string(JOIN " " command ${ARGN})
    fail("${command} found faults:\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGING}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed:\n${output}")
endif()

if(HAS_WINDOW)
  set(program ${PROGRAMDIR}/velmora)
  expect_file(${program})
  execute_process(COMMAND test -x ${STAGING}/${program} RESULT_VARIABLE not_executable)
  if(not_executable)
    fail("${program} is not executable")
  endif()
  if(NOT IS_SYMLINK ${STAGING}/${BINDIR}/velmora)
    fail("${BINDIR}/velmora is not a link")
  endif()
  file(READ_SYMLINK ${STAGING}/${BINDIR}/velmora target)
  if(IS_ABSOLUTE "${target}")
    fail("${BINDIR}/velmora points to the absolute path ${target}")
  endif()
  file(REAL_PATH ${STAGING}/${BINDIR}/velmora resolved)
  file(REAL_PATH ${STAGING}/${program} expected)
  if(NOT resolved STREQUAL expected)
    fail("${BINDIR}/velmora leads to ${resolved}, not to ${expected}")
  endif()
  # F1 looks for the help file in the folder the program really lies in.
  expect_file("${PROGRAMDIR}/Help for Velmora.chm")
  file(GLOB program_folder RELATIVE ${STAGING}/${PROGRAMDIR} ${STAGING}/${PROGRAMDIR}/*)
  list(SORT program_folder)
  # The program, its help and the module of its response window, which it
  # loads from beside itself.
  if(NOT program_folder STREQUAL "Help for Velmora.chm;velmora;velmora-response.so")
    fail("${PROGRAMDIR} holds other than the program, its help and its module: ${program_folder}")
  endif()

  expect_file(${DESKTOP_FILE})
  expect_file(${METAINFO_FILE})
  expect_file(${DATAROOTDIR}/icons/hicolor/scalable/apps/velmora.svg)
  expect_file(${MANDIR}/man1/velmora.1.gz)
  if(DESKTOP_FILE_VALIDATE)
    expect_valid(${DESKTOP_FILE_VALIDATE} ${STAGING}/${DESKTOP_FILE})
  else()
    message(WARNING "desktop-file-validate is not installed; desktop entry not validated")
  endif()
  if(APPSTREAMCLI)
    expect_valid(${APPSTREAMCLI} validate --no-net --no-color ${STAGING}/${METAINFO_FILE})
  else()
    message(WARNING "appstreamcli is not installed; metainfo not validated")
  endif()
endif()

if(HAS_CALC)
  expect_file(${BINDIR}/velmora-calc)
  expect_file(${MANDIR}/man1/velmora-calc.1.gz)
  if(GROFF)
    execute_process(COMMAND gzip -dc ${STAGING}/${MANDIR}/man1/velmora-calc.1.gz
                    COMMAND ${GROFF} -man -ww -z -K utf8
                    RESULT_VARIABLE result ERROR_VARIABLE complaints)
    if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
      fail("the manual page of velmora-calc has faults:\n${complaints}")
    endif()
  endif()
endif()

expect_file(${DATAROOTDIR}/doc/velmora/copyright)
