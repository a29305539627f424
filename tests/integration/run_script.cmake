# Runs one automation script with the program and checks how the run ended.
#   cmake -DVELMORA=path/to/velmora -DSCRIPT=file.script -DWORK=fresh/dir -P run_script.cmake
#
# The program runs as `velmora --headless --fixed-dt 0.016666668 --seed 1 --data-dir WORK/data
# --screenshot-dir WORK/shots --script SCRIPT --max-seconds 120`, in WORK, which starts empty
# and also holds its home folder (HOME, the XDG folders, the pictures folder).
# When no headless GL context can be made (exit code 4) the run is repeated with --no-render:
# the script's pace is the same (screenshots are skipped but keep their frame).
#
# Directives, comment lines of the script itself:
#   #! args ARG...   more arguments, after the standard ones (so they win: `#! args --max-seconds 2`)
#   #! exit N        the exit code expected (default 0)
#   #! output RE     a CMake regular expression the program's output (stdout and stderr) must match
#   #! file PATH     a file the run must leave, relative to WORK
#   #! gl-output RE, #! gl-file PATH   the same, checked only when the run drew (not --no-render)
#   #! restart FILE  after the run, start the program again on the same data directory with the
#                    script FILE (relative to this script's folder; repeatable, run in order), as
#                    a player who quits and comes back; each such run must pass (exit code 0)
foreach(var VELMORA SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_script.cmake needs -D${var}=...")
  endif()
endforeach()

file(STRINGS ${SCRIPT} directives REGEX "^#! ")
set(extra_args "")
set(expected_exit 0)
set(expected_output "")
set(expected_files "")
set(expected_gl_output "")
set(expected_gl_files "")
set(restarts "")
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
foreach(line IN LISTS directives)
  if(line MATCHES "^#! args (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra_args ${more})
  elseif(line MATCHES "^#! exit ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^#! output (.*)$")
    list(APPEND expected_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! file (.*)$")
    list(APPEND expected_files "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! gl-output (.*)$")
    list(APPEND expected_gl_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! gl-file (.*)$")
    list(APPEND expected_gl_files "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! restart (.*)$")
    list(APPEND restarts "${script_dir}/${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${SCRIPT}: unknown directive \"${line}\"")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)

# Runs the program with `script`; a fresh WORK unless `keep` (a restart keeps the data).
function(run_velmora mode script keep)
  if(NOT keep)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
  endif()
  execute_process(
    COMMAND ${VELMORA} ${mode} --fixed-dt 0.016666668 --seed 1 --data-dir ${WORK}/data
            --screenshot-dir ${WORK}/shots --script ${script} --max-seconds 120 ${extra_args}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

set(mode --headless)
run_velmora(${mode} ${SCRIPT} FALSE)
if(rc EQUAL 4)
  message(STATUS "no headless GL context: running again with --no-render\n${output}")
  set(mode --no-render)
  run_velmora(${mode} ${SCRIPT} FALSE)
endif()
message(STATUS "velmora ${mode} (exit code ${rc}):\n${output}")

set(problems "")
if(NOT rc STREQUAL expected_exit)
  string(APPEND problems "exit code ${rc}, expected ${expected_exit}\n")
endif()
if(mode STREQUAL "--headless")
  list(APPEND expected_output ${expected_gl_output})
  list(APPEND expected_files ${expected_gl_files})
endif()
foreach(re IN LISTS expected_output)
  if(NOT output MATCHES "${re}")
    string(APPEND problems "the output does not match \"${re}\"\n")
  endif()
endforeach()
foreach(again IN LISTS restarts)
  if(NOT EXISTS ${again})
    string(APPEND problems "the restart script ${again} does not exist\n")
    continue()
  endif()
  run_velmora(${mode} ${again} TRUE)
  message(STATUS "velmora ${mode}, restarted with ${again} (exit code ${rc}):\n${output}")
  if(NOT rc STREQUAL "0")
    string(APPEND problems "the restart with ${again} ended with exit code ${rc}, expected 0\n")
  endif()
endforeach()
foreach(f IN LISTS expected_files)
  if(NOT EXISTS ${WORK}/${f})
    string(APPEND problems "${WORK}/${f} was not written\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${SCRIPT}:\n${problems}")
endif()
