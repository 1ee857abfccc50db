# tarvo_desktop_exec(OUT PATH): PATH as the program of a desktop entry's Exec key. A path
# with characters that the desktop entry format reserves goes in double quotes, in which
# '"', '`', '$' and '\' take a backslash; then, as in every string value of the format,
# each backslash is doubled, and '%' (field codes) is written '%%'. A line break cannot be
# written at all.
function(tarvo_desktop_exec out path)
  if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path has a line break: ${path}")
  endif()
  set(value "${path}")
  if(value MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
