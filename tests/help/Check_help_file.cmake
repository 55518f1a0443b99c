# Unpacks the compiled help (HELP_FILE) with extract_chmLib into WORK and
# checks that it holds, byte for byte, every file of the project it was
# compiled from (STAGE), the contents and the index included, that its index
# is the text one, and that it is marked Russian (LCID 0x0419 in #SYSTEM).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Help_project.cmake)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXTRACT_CHMLIB} ${HELP_FILE} ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("extract_chmLib could not unpack ${HELP_FILE}:\n${output}")
endif()

file(GLOB project RELATIVE ${STAGE} ${STAGE}/*.hhp)
velmora_read_help_project("${STAGE}/${project}" expected contents index language)
foreach(named IN ITEMS "${contents}" "${index}")
  if(NOT named STREQUAL "")
    list(APPEND expected "${named}")
  endif()
endforeach()
list(LENGTH expected count)
if(count LESS 10)
  fail("${project} lists only ${count} files: ${expected}")
endif()

set(faults)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${WORK}/${file}")
    list(APPEND faults "${file} is not in the help file")
    continue()
  endif()
  file(SHA256 "${STAGE}/${file}" staged)
  file(SHA256 "${WORK}/${file}" unpacked)
  if(NOT staged STREQUAL unpacked)
    list(APPEND faults "${file} differs in the help file from its source")
  endif()
endforeach()

# chmcmd writes the keywords of a binary index as question marks where they
# are Cyrillic; viewers then list "???". Without it they read index.hhk in
# the file's code page.
if(EXISTS "${WORK}/$WWKeywordLinks/BTree")
  list(APPEND faults "the help file carries a binary keyword index, which loses the Cyrillic "
                     "keywords; its project must say Binary Index=No")
endif()

# #SYSTEM: a 4-byte version, then entries of a 2-byte code, a 2-byte length
# and the data, all little-endian; entry 4 begins with the LCID.
file(READ "${WORK}/#SYSTEM" system HEX)
string(LENGTH "${system}" length)
set(at 8)
set(lcid "")
while(at LESS length)
  string(SUBSTRING "${system}" ${at} 8 header)
  string(SUBSTRING "${header}" 0 2 c0)
  string(SUBSTRING "${header}" 2 2 c1)
  string(SUBSTRING "${header}" 4 2 l0)
  string(SUBSTRING "${header}" 6 2 l1)
  math(EXPR code "0x${c1}${c0}")
  math(EXPR size "0x${l1}${l0}")
  math(EXPR at "${at} + 8")
  if(code EQUAL 4)
    string(SUBSTRING "${system}" ${at} 8 lcid)
    break()
  endif()
  math(EXPR at "${at} + 2 * ${size}")
endwhile()
if(NOT lcid STREQUAL "19040000")
  list(APPEND faults "the help file's LCID is \"${lcid}\" (little-endian), not 0x0419")
endif()

if(faults)
  list(JOIN faults "\n" faults)
  fail("${HELP_FILE}:\n${faults}")
endif()
message(STATUS "${count} files found in ${HELP_FILE}")
