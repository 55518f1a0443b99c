# Owner names that would change the forum address's structure come out
# percent-encoded; plain names stay as they are.
include(${SETTINGS_SCRIPT})

function(expect_encoding text expected)
  velmora_percent_encode("${text}" encoded)
  if(NOT encoded STREQUAL expected)
    message(FATAL_ERROR "\"${text}\" encoded as \"${encoded}\", expected \"${expected}\"")
  endif()
endfunction()

expect_encoding("velmora" "velmora")
expect_encoding("A-z_0.9~" "A-z_0.9~")
expect_encoding("a b" "a%20b")
expect_encoding("x&owner=y" "x%26owner%3Dy")
expect_encoding("a/b?c#d" "a%2Fb%3Fc%23d")
expect_encoding("100%" "100%25")
expect_encoding("дом" "%D0%B4%D0%BE%D0%BC")
expect_encoding("" "")
