# Turns one UTF-8 source of the help into the Windows-1251 file that the
# compiler takes: fills in the build's settings (@NAME@), declares the code
# page instead of UTF-8 and re-encodes the text. A character that
# Windows-1251 lacks stops the build; write it as an HTML entity instead.
#
# Usage: cmake -DSOURCE=in -DOUTPUT=out -DICONV=iconv [-DNAME=value ...]
#              -P Convert_page.cmake

file(READ "${SOURCE}" text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "charset=utf-8" "charset=windows-1251" text "${text}")
file(WRITE "${OUTPUT}.utf-8" "${text}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t WINDOWS-1251 "${OUTPUT}.utf-8"
                OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE "${OUTPUT}.utf-8")
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${SOURCE} holds text that Windows-1251 cannot hold: ${error}")
endif()
