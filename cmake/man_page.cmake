# Writes a gzipped manual page from its template, with the OPTIONS section made from the
# program's own --help, so the page and the program cannot disagree about their options.
#   cmake -DPROGRAM=exe -DTEMPLATE=page.6.in -DOUTPUT=page.6.gz -DVERSION=v -DDATE=d -P man_page.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# CMake lists split at semicolons and stop splitting inside brackets: hide both first.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "[" "<open>" help "${help}")
string(REPLACE "]" "<close>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(OPTIONS "")
foreach(line IN LISTS lines)
  # "  --name ARG   meaning": an option line; the usage line and argument lines are not.
  if(NOT line MATCHES "^  (-[-a-z]+)( ([A-Z]+))?  +(.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(argument "${CMAKE_MATCH_3}")
  set(meaning "${CMAKE_MATCH_4}")
  string(REPLACE "-" "\\-" name "${name}")
  string(REPLACE "\\" "\\e" meaning "${meaning}")
  string(REPLACE "<semicolon>" ";" meaning "${meaning}")
  string(REPLACE "<open>" "[" meaning "${meaning}")
  string(REPLACE "<close>" "]" meaning "${meaning}")
  if(NOT argument STREQUAL "")  # not if(argument): "N" reads as false
    string(APPEND OPTIONS ".TP\n.BI ${name} \" ${argument}\"\n\\&${meaning}\n")
  else()
    string(APPEND OPTIONS ".TP\n.B ${name}\n\\&${meaning}\n")
  endif()
endforeach()
if(OPTIONS STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no options")
endif()
string(STRIP "${OPTIONS}" OPTIONS)

get_filename_component(page ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
configure_file(${TEMPLATE} ${folder}/${page} @ONLY)
execute_process(COMMAND gzip -9n -c ${folder}/${page} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed: ${status}")
endif()
