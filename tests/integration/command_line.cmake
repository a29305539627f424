# The command line as a user meets it, and the folders the program writes into.
#   cmake -DVELMORA=path/to/velmora -DWORK=fresh/dir -P command_line.cmake
#
# --help and -h print the usage, --version the version (exit code 0 both, as every program
# does); an unknown option is bad usage (2). Then command_line/folders.script runs twice in
# WORK (its home folder inside, the XDG folders set as a desktop sets them): without folder
# options the store goes to $XDG_DATA_HOME/velmora and the screenshots (F12's and the script's)
# to $XDG_PICTURES_DIR/Velmora/Screenshots, never the working directory; with
# `--data-dir data --pictures-dir chosen` (relative: taken from the working directory) they go
# there and nothing new reaches the XDG folders. Without a headless GL context the runs fall
# back to --no-render and the screenshots are not checked.
foreach(var VELMORA WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "command_line.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(problems "")

# Arguments | exit code | what the output must match
set(cases
  "--help|0|^Usage: velmora \\[OPTION\\]\\.\\.\\..*Exit status: 0 .*--pictures-dir DIR.*-h, --help.*--version.*Files:"
  "-h|0|^Usage: velmora \\[OPTION\\]\\.\\.\\."
  "--version|0|^velmora [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright \\(C\\) [0-9]+ The Velmora developers\nLicense MIT"
  "--no-such-option|2|unknown option --no-such-option\nTry 'velmora --help'"
  "--pictures-dir|2|--pictures-dir needs DIR"
)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 args)
  list(GET fields 1 expected_rc)
  list(GET fields 2 expected_output)
  execute_process(COMMAND ${VELMORA} ${args} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_rc)
    string(APPEND problems "velmora ${args}: exit code ${rc}, expected ${expected_rc}\n")
  endif()
  if(NOT "${out}${err}" MATCHES "${expected_output}")
    string(APPEND problems "velmora ${args}: the output does not match \"${expected_output}\":\n${out}${err}\n")
  endif()
endforeach()

# Plays folders.script with `args`; sets `drew` (whether it ran with GL).
function(play_folders name)
  set(common --fixed-dt 0.016666668 --seed 1 --max-seconds 30 --log ${WORK}/${name}.log
             --script ${CMAKE_CURRENT_LIST_DIR}/command_line/folders.script ${ARGN})
  execute_process(COMMAND ${VELMORA} --headless ${common} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(drew TRUE)
  if(rc EQUAL 4)
    set(drew FALSE)
    execute_process(COMMAND ${VELMORA} --no-render ${common} WORKING_DIRECTORY ${WORK}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  message(STATUS "${name} (exit code ${rc}, drawn: ${drew}):\n${out}${err}")
  if(NOT rc EQUAL 0)
    set(problems "${problems}${name}: exit code ${rc}, expected 0\n" PARENT_SCOPE)
  endif()
  set(drew ${drew} PARENT_SCOPE)
endfunction()

# check_files(NAME FILE...): each FILE (relative to WORK) exists; a .png only when the run drew.
function(check_files name)
  foreach(f ${ARGN})
    if(f MATCHES "\\.png$" AND NOT drew)
      continue()
    endif()
    if(NOT EXISTS ${WORK}/${f})
      set(problems "${problems}${name}: ${WORK}/${f} was not written\n" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

play_folders(desktop_folders)
check_files(desktop_folders home/.local/share/velmora/UserDefault.json
  pictures/Velmora/Screenshots/screenshot-1.png pictures/Velmora/Screenshots/named.png)
file(GLOB stray ${WORK}/*.png ${WORK}/screenshots)
if(stray)
  string(APPEND problems "desktop_folders: written into the working directory: ${stray}\n")
endif()

file(REMOVE_RECURSE ${WORK}/home/.local/share/velmora ${WORK}/pictures)
play_folders(chosen_folders --data-dir data --pictures-dir chosen)
check_files(chosen_folders data/UserDefault.json chosen/Screenshots/screenshot-1.png chosen/Screenshots/named.png)
foreach(unwanted home/.local/share/velmora/UserDefault.json pictures)
  if(EXISTS ${WORK}/${unwanted})
    string(APPEND problems "chosen_folders: ${WORK}/${unwanted} was written despite the options\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
