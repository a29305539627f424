# Shared parts of the sound render scripts (run with cmake -P at build time).
include_guard(GLOBAL)

foreach(required RECIPE OUTPUT SOX WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "sound render: -D${required}=... is required")
  endif()
endforeach()
# Scratch files go to WORK, outside the assets, and are removed after a render.
set(work_dir ${WORK})
file(REMOVE_RECURSE ${work_dir})
file(MAKE_DIRECTORY ${work_dir})

# Runs one command; stops the script with the recipe's name and the tool's message on failure.
function(sound_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${work_dir})
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "${RECIPE}: rendering failed (${result}):\n${shown}\n${errors}")
  endif()
endfunction()

# The recipe's lines without comments (a `#` at the start or after a blank, so F#5 stays a
# note) and blank lines, each as one list element.
function(sound_recipe_lines out_var)
  file(STRINGS ${RECIPE} raw ENCODING UTF-8)
  set(lines)
  foreach(line IN LISTS raw)
    string(REGEX REPLACE "(^|[ \t])#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND lines "${line}")
    endif()
  endforeach()
  set(${out_var} ${lines} PARENT_SCOPE)
endfunction()

# Encodes `wav` to the Ogg Vorbis output (mono, 44.1 kHz), normalised to `peak_db`, written under
# a work name first so a failed render never leaves a half file behind.
function(sound_encode wav peak_db)
  set(part ${work_dir}/out.ogg)
  sound_run(${SOX} ${wav} -r 44100 -c 1 -C 3 ${part} gain -n ${peak_db})
  file(RENAME ${part} ${OUTPUT})
  file(REMOVE_RECURSE ${work_dir})
endfunction()
