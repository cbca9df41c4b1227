# Writes the manual page: the template with its OPTIONS section made from `lanerun --help`, so
# that the page lists exactly the options the binary takes.
#   cmake -DBIN=lanerun -DIN=lanerun.6.in -DOUT=lanerun.6 -DPROJECT_VERSION=... \
#         -DLANERUN_RELEASE_DATE=... -DLANERUN_MAN_DATADIR=... -P manpage.cmake
execute_process(COMMAND ${BIN} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BIN} --help failed (${rc})")
endif()

# Text as roff reads it: backslashes and minus signs escaped.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lists split on ';', which the help text uses as punctuation: hide it while splitting.
string(ASCII 1 hidden)
string(REPLACE ";" "${hidden}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(count 0)
foreach(line IN LISTS lines)
  string(REPLACE "${hidden}" ";" line "${line}")
  if(line MATCHES "^  (--[a-z0-9-]+)( [^ ]+)?  +(.+)$")
    roff(opt "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" arg)
    roff(what "${CMAKE_MATCH_3}")
    if(NOT arg STREQUAL "")  # not if(arg): an argument named N would read as false
      string(APPEND options ".TP\n\\fB${opt}\\fR \\fI${arg}\\fR\n${what}\n")
    else()
      string(APPEND options ".TP\n.B ${opt}\n${what}\n")
    endif()
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^[A-Z]" AND NOT line MATCHES "^usage:")
    roff(para "${line}")
    string(APPEND options ".PP\n${para}\n")
  endif()
endforeach()
if(count LESS 5)
  message(FATAL_ERROR "${BIN} --help listed ${count} options: is its format still \"  --option ARG   what it does\"?")
endif()
string(REGEX REPLACE "\n$" "" LANERUN_MAN_OPTIONS "${options}")
configure_file(${IN} ${OUT} @ONLY)
