# One screen shape of the contact-sheet run:
#   cmake -DVELMORA=... -DCHECK=velmora_shape_check -DPNG_CHECK=... -DSHAPE=WxH -DSCRIPT=...
#         -DWORK=dir [-DMONTAGE=montage -DSHEET=out.png] -P run_shape.cmake
# plays SCRIPT with --frame SHAPE --draw-shots-only through run_script.cmake (its directives and
# its fallback without GL), checks the tree dumps with CHECK and, given MONTAGE, puts the shots
# together into SHEET, one labelled tile a screen.
foreach(var VELMORA CHECK PNG_CHECK SHAPE SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_shape.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DVELMORA=${VELMORA} -DSCRIPT=${SCRIPT} -DWORK=${WORK} -DPNG_CHECK=${PNG_CHECK}
          "-DEXTRA_ARGS=--frame;${SHAPE};--draw-shots-only" -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the contact-sheet run at ${SHAPE} failed")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/shots RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "at ${SHAPE} some screens put a control off the screen or show two pages of tools")
endif()
if(DEFINED MONTAGE)
  file(GLOB shots ${WORK}/shots/*.png)
  if(NOT shots)
    message(FATAL_ERROR "no shots at ${SHAPE} (no GL?)")
  endif()
  string(REPLACE "x" ";" wh ${SHAPE})
  list(GET wh 0 w)
  list(GET wh 1 h)
  # Tiles a fifth of the frame (portrait) or a quarter (landscape), labelled by screen.
  if(w GREATER h)
    math(EXPR tw "${w} / 4")
    math(EXPR th "${h} / 4")
    set(columns 5)
  else()
    math(EXPR tw "${w} / 5")
    math(EXPR th "${h} / 5")
    set(columns 8)
  endif()
  get_filename_component(sheet_dir ${SHEET} DIRECTORY)
  file(MAKE_DIRECTORY ${sheet_dir})
  execute_process(COMMAND ${MONTAGE} -label %t ${shots} -tile ${columns}x -geometry ${tw}x${th}+4+4
                          -pointsize 14 -title ${SHAPE} ${SHEET}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "montage could not make ${SHEET}")
  endif()
  message(STATUS "contact sheet: ${SHEET}")
endif()
