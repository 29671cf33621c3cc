# Runs one scenario script in a fresh data directory. A script may name its options on lines
# starting "#! " (for example "#! --platform android"). A script that checks bad input names the
# exit code it expects on a line "#= exit N" and text its error output must hold on lines
# "#= error TEXT".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} option_lines REGEX "^#! ")
set(extra_args "")
foreach(line ${option_lines})
  string(SUBSTRING "${line}" 3 -1 opts)
  separate_arguments(opts UNIX_COMMAND "${opts}")
  list(APPEND extra_args ${opts})
endforeach()

set(expected_rc 0)
file(STRINGS ${SCRIPT} exit_lines REGEX "^#= exit ")
foreach(line ${exit_lines})
  string(SUBSTRING "${line}" 8 -1 expected_rc)
  string(STRIP "${expected_rc}" expected_rc)
endforeach()
file(STRINGS ${SCRIPT} error_lines REGEX "^#= error ")

execute_process(COMMAND ${GAME} --data-dir ${WORK} --log ${WORK}/debug.log ${extra_args} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL expected_rc)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc}, expected ${expected_rc})\n${out}\n${err}")
endif()
foreach(line ${error_lines})
  string(SUBSTRING "${line}" 9 -1 text)
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scenario ${SCRIPT}: the error output lacks \"${text}\"\n${err}")
  endif()
endforeach()
