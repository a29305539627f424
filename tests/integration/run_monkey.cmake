# Monkey play against the built program (see docs/automation.md), judged by its exit code.
#   cmake -DVELMORA=path/to/velmora -DWORK=fresh/dir -DEVENTS=N [-DMODE=--headless]
#         [-DBROKEN_STORE=ON] [-DUNWRITABLE=ON] [-DBUYS=ON] -P run_monkey.cmake
#
# Runs `velmora MODE --fixed-dt 0.016666668 --seed 1 --ads demo --data-dir WORK/data
# --monkey EVENTS` in WORK (fresh, its home folder inside). MODE defaults to --no-render: the
# game's logic at full speed (with --headless and no GL context, the run falls back to it). It
# must pass with exit code 0 and its "monkey: passed" line. With
# BROKEN_STORE the data folder starts with a store that cannot be read, which the game keeps
# aside: the store check must then fail, with exit code 1. With UNWRITABLE the data folder is a
# file (no write reaches the disk while the game plays on from memory): the check must fail the
# same way. With BUYS some start must have bought
# a variant with coins (an odd seed, as here, starts with coins), so the price dialog's payment
# and its record are played and the store check compares them on disk with what the game holds.
foreach(var VELMORA WORK EVENTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_monkey.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED MODE)
  set(MODE --no-render)
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
if(UNWRITABLE)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/data "a file where the data folder should be")
  set(expected_exit 1)
  set(expected_output "monkey: store check failed: .*the last write did not reach the disk")
elseif(BROKEN_STORE)
  file(WRITE ${WORK}/data/UserDefault.json "{\"version\":1,\"values\":{\"GAME_COINS\":")
  set(expected_exit 1)
  set(expected_output "monkey: store check failed: .*kept aside")
else()
  set(expected_exit 0)
  set(expected_output "monkey: passed: ${EVENTS} events")
endif()

execute_process(
  COMMAND ${VELMORA} ${MODE} --fixed-dt 0.016666668 --seed 1 --ads demo --data-dir ${WORK}/data --monkey ${EVENTS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 4 AND MODE STREQUAL "--headless")
  message(STATUS "no headless GL context: playing with --no-render instead")
  set(MODE --no-render)
  execute_process(
    COMMAND ${VELMORA} ${MODE} --fixed-dt 0.016666668 --seed 1 --ads demo --data-dir ${WORK}/data --monkey ${EVENTS}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
# The summary lines only: the game's own log lines would bury them.
string(REGEX MATCHALL "monkey: [^\n]*" summary "${out}${err}")
string(REPLACE ";" "\n" summary "${summary}")
message(STATUS "velmora ${MODE} --monkey ${EVENTS} (exit code ${rc}):\n${summary}")
if(NOT rc STREQUAL expected_exit)
  message(FATAL_ERROR "exit code ${rc}, expected ${expected_exit}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${expected_output}")
  message(FATAL_ERROR "the output does not match \"${expected_output}\"")
endif()
if(BUYS AND NOT "${out}${err}" MATCHES "monkey: start [0-9]+: [^\n]*, [1-9][0-9]* variants? bought")
  message(FATAL_ERROR "no start bought a variant: the purchases were not played")
endif()
