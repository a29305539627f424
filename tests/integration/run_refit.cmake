# A frame turned while playing, re-fitted at the next world switch:
#   cmake -DVELMORA=... -DCHECK=velmora_shape_check -DPNG_CHECK=... -DDIR=tests/integration/shapes
#         -DWORK=dir -P run_refit.cmake
# plays DIR/refit_after_resize.script launched at 1920 x 1080 (it turns to 360 x 800, then to
# 2340 x 1080) and checks its dumps as a shape run's (run_shape.cmake); then plays
# DIR/refit_fresh_start.script started at each of those two shapes and checks that the re-fitted
# screens lie as the fresh starts lay them out (CHECK --like).
foreach(var VELMORA CHECK PNG_CHECK DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_refit.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DVELMORA=${VELMORA} -DCHECK=${CHECK} -DPNG_CHECK=${PNG_CHECK} -DSHAPE=1920x1080
          -DSCRIPT=${DIR}/refit_after_resize.script -DWORK=${WORK}/refit -P ${CMAKE_CURRENT_LIST_DIR}/run_shape.cmake
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the re-fit run failed")
endif()
foreach(turn "tall_;360x800" "wide_;2340x1080")
  list(GET turn 0 prefix)
  list(GET turn 1 shape)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DVELMORA=${VELMORA} -DSCRIPT=${DIR}/refit_fresh_start.script -DWORK=${WORK}/${shape}
            -DPNG_CHECK=${PNG_CHECK} "-DEXTRA_ARGS=--frame;${shape}" -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fresh start at ${shape} failed")
  endif()
  execute_process(COMMAND ${CHECK} --like ${WORK}/refit/shots ${prefix} ${WORK}/${shape}/shots
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${shape}: ${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "re-fitted to ${shape}, the screens do not lie as at a fresh start")
  endif()
endforeach()
