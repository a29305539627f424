# Runs one automation script with the program and checks how the run ended.
#   cmake -DVELMORA=path/to/velmora -DSCRIPT=file.script -DWORK=fresh/dir -P run_script.cmake
#
# The program runs as `velmora --headless --fixed-dt 0.016666668 --seed 1 --data-dir WORK/data
# --screenshot-dir WORK/shots --script SCRIPT --max-seconds 120`, in WORK, which starts empty
# and also holds its home folder (HOME, the XDG folders, the pictures folder).
# Drawing is nearly all the time a run takes (Mesa draws in software), so a run draws only what
# it needs: a script that saves no picture and checks nothing drawn runs with --no-render; one
# that does runs with --headless --draw-shots-only (only the frames saved as pictures are
# drawn, and they come out the same as when every frame is drawn); `#! draw every-frame` draws
# every frame (a script about drawing itself, such as the frame statistics).
# When no headless GL context can be made (exit code 4) the run is repeated with --no-render:
# the script's pace is the same (screenshots are skipped but keep their frame).
#
# Directives, comment lines of the script itself:
#   #! args ARG...   more arguments, after the standard ones (so they win: `#! args --max-seconds 2`)
#   #! exit N        the exit code expected (default 0)
#   #! output RE     a CMake regular expression the program's output (stdout and stderr) must match
#   #! file PATH     a file the run must leave, relative to WORK
#   #! gl-output RE, #! gl-file PATH   the same, checked only when the run drew (not --no-render)
#   #! gl-picture GLOB WxH   when the run drew: at least one file matches GLOB (relative to WORK)
#                    and each is a PNG of W x H pixels that is not blank (checked by -DPNG_CHECK)
#   #! draw every-frame  draw every frame (default: only the frames saved as pictures)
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
set(expected_gl_pictures "")
set(restarts "")
set(draw_every_frame FALSE)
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
  elseif(line MATCHES "^#! gl-picture ([^ ]+) ([0-9]+)x([0-9]+)$")
    list(APPEND expected_gl_pictures "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}")
  elseif(line MATCHES "^#! draw every-frame$")
    set(draw_every_frame TRUE)
  elseif(line MATCHES "^#! restart (.*)$")
    list(APPEND restarts "${script_dir}/${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${SCRIPT}: unknown directive \"${line}\"")
  endif()
endforeach()

# -DEXTRA_ARGS="A;B" adds arguments after the script's own (a run of one script at several
# frame sizes, say).
if(DEFINED EXTRA_ARGS)
  list(APPEND extra_args ${EXTRA_ARGS})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)

# Runs the program with `script`; a fresh WORK unless `keep` (a restart keeps the data).
function(run_velmora mode script keep)
  if(NOT keep)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${WORK}/pictures
            ${VELMORA} ${mode} --fixed-dt 0.016666668 --seed 1 --data-dir ${WORK}/data
            --screenshot-dir ${WORK}/shots --script ${script} --max-seconds 120 ${extra_args}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

# Whether anything drawn is saved or checked (by this script or a restart).
set(draws ${draw_every_frame})
list(FIND extra_args --screenshot-at-exit exit_shot)
if(expected_gl_output OR expected_gl_files OR expected_gl_pictures OR NOT exit_shot EQUAL -1)
  set(draws TRUE)
endif()
foreach(played ${SCRIPT} ${restarts})
  if(EXISTS ${played})
    # A script that includes another may take screenshots there: it draws.
    file(STRINGS ${played} shot_lines REGEX "^[ \t]*(screenshot|include)[ \t]")
    if(shot_lines)
      set(draws TRUE)
    endif()
  endif()
endforeach()
if(NOT draws)
  set(mode --no-render)
elseif(draw_every_frame)
  set(mode --headless)
else()
  set(mode --headless --draw-shots-only)
endif()
run_velmora("${mode}" ${SCRIPT} FALSE)
if(rc EQUAL 4)
  message(STATUS "no headless GL context: running again with --no-render\n${output}")
  set(mode --no-render)
  run_velmora("${mode}" ${SCRIPT} FALSE)
endif()
message(STATUS "velmora ${mode} (exit code ${rc}):\n${output}")

set(problems "")
if(NOT rc STREQUAL expected_exit)
  string(APPEND problems "exit code ${rc}, expected ${expected_exit}\n")
endif()
if(NOT mode STREQUAL "--no-render")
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
  run_velmora("${mode}" ${again} TRUE)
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
if(NOT mode STREQUAL "--no-render")
  foreach(entry IN LISTS expected_gl_pictures)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 pattern)
    list(GET parts 1 width)
    list(GET parts 2 height)
    file(GLOB pictures ${WORK}/${pattern})
    if(NOT pictures)
      string(APPEND problems "no picture ${WORK}/${pattern} was written\n")
    endif()
    foreach(picture IN LISTS pictures)
      if(NOT DEFINED PNG_CHECK)
        message(FATAL_ERROR "run_script.cmake needs -DPNG_CHECK=... for #! gl-picture")
      endif()
      execute_process(COMMAND ${PNG_CHECK} ${picture} ${width} ${height}
        RESULT_VARIABLE check_rc OUTPUT_VARIABLE check_out ERROR_VARIABLE check_err)
      message(STATUS "${check_out}${check_err}")
      if(NOT check_rc EQUAL 0)
        string(APPEND problems "${check_err}")
      endif()
    endforeach()
  endforeach()
endif()
if(problems)
  message(FATAL_ERROR "${SCRIPT}:\n${problems}")
endif()
