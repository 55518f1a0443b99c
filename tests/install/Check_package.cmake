# Builds the Debian package and checks that its dependencies name the Qt
# libraries the binaries link and the fonts, and that it lays out the program
# under /usr as the installation does.

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${PACKAGE_DIR})
file(MAKE_DIRECTORY ${PACKAGE_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cpack failed:\n${output}")
endif()
file(GLOB packages ${PACKAGE_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  fail("expected one .deb in ${PACKAGE_DIR}, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
set(expected_dependencies fonts-liberation "libc6 ")
if(HAS_WINDOW)
  list(APPEND expected_dependencies libqt6widgets6 libqt6svg6 libqcustomplot2.1-qt6)
endif()
foreach(dependency ${expected_dependencies})
  string(FIND "${depends} " "${dependency}" at)
  if(at EQUAL -1)
    fail("Depends lacks ${dependency}: ${depends}")
  endif()
endforeach()

# F1 opens the help through the desktop's opener in a viewer of compiled help.
if(HAS_WINDOW)
  execute_process(COMMAND ${DPKG_DEB} --field ${packages} Recommends
                  OUTPUT_VARIABLE recommends OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(recommended "xchm | kchmviewer" xdg-utils)
    string(FIND "${recommends}" "${recommended}" at)
    if(at EQUAL -1)
      fail("Recommends lacks ${recommended}: ${recommends}")
    endif()
  endforeach()
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents)
set(expected_paths ./usr/share/doc/velmora/copyright)
if(HAS_WINDOW)
  list(APPEND expected_paths "./usr/${PROGRAMDIR}/velmora\n"
       "./usr/${BINDIR}/velmora -> ../${PROGRAMDIR}/velmora" ./usr/${DESKTOP_FILE}
       "./usr/${PROGRAMDIR}/Help for Velmora.chm\n"
       ./usr/${METAINFO_FILE})
endif()
if(HAS_CALC)
  list(APPEND expected_paths "./usr/${BINDIR}/velmora-calc\n")
endif()
foreach(path ${expected_paths})
  string(FIND "${contents}" "${path}" at)
  if(at EQUAL -1)
    fail("the package lacks ${path}:\n${contents}")
  endif()
endforeach()
