# Checks the site settings of the build and turns them into C++ string literal
# contents, so that no value can break the literal or the structure of an
# address.

# Percent-encodes every byte of TEXT outside the unreserved set of RFC 3986.
function(velmora_percent_encode text out_var)
  string(LENGTH "${text}" length)
  set(encoded "")
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(SUBSTRING "${text}" ${i} 1 byte)
      if(byte MATCHES "^[A-Za-z0-9._~-]$")
        string(APPEND encoded "${byte}")
      else()
        string(HEX "${byte}" hex)
        string(TOUPPER "${hex}" hex)
        string(APPEND encoded "%${hex}")
      endif()
    endforeach()
  endif()
  set(${out_var} "${encoded}" PARENT_SCOPE)
endfunction()

# Escapes backslashes and double quotes for a C++ string literal; a line break
# is refused because every setting is one line.
function(velmora_c_literal name text out_var)
  if(text MATCHES "[\r\n]")
    message(FATAL_ERROR "${name} must be a single line")
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(velmora_check_site_settings)
  if(NOT VELMORA_SITE_ADDRESS MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?/$")
    message(FATAL_ERROR "VELMORA_SITE_ADDRESS must be the root page of a site, "
                        "like https://velmora.example.org/ (got \"${VELMORA_SITE_ADDRESS}\")")
  endif()
  if(NOT VELMORA_FORUM_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "VELMORA_FORUM_HOST must be a bare host name, optionally with a port "
                        "(got \"${VELMORA_FORUM_HOST}\")")
  endif()
  if(VELMORA_FORUM_OWNER STREQUAL "")
    message(FATAL_ERROR "VELMORA_FORUM_OWNER must not be empty")
  endif()
endfunction()
