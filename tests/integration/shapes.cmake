# The contact-sheet run at every screen shape a phone or tablet has, both ways up: one CTest test
# per shape plays tests/integration/shapes/contact_sheet.script (every screen, a shot and a tree
# dump of each) with --frame WxH, then velmora_shape_check reads the dumps: every control a child
# needs lies wholly on the screen and the tool bars show one page. Drawing only the shots keeps a
# run to seconds (docs/screen-fit.md has the measured cost).
set(VELMORA_SCREEN_SHAPES 360x800 1080x2340 768x1024 1024x768 1920x1080 2340x1080)
add_executable(velmora_shape_check ${CMAKE_CURRENT_LIST_DIR}/shape_check.cpp)
target_link_libraries(velmora_shape_check PRIVATE velmora_engine)
foreach(shape ${VELMORA_SCREEN_SHAPES})
  add_test(NAME integration.shape_${shape}
    COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DCHECK=$<TARGET_FILE:velmora_shape_check>
            -DPNG_CHECK=$<TARGET_FILE:velmora_png_check> -DSHAPE=${shape}
            -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/shapes/contact_sheet.script
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/shape_${shape} -P ${CMAKE_CURRENT_LIST_DIR}/run_shape.cmake)
  set_tests_properties(integration.shape_${shape} PROPERTIES LABELS "integration;shapes" TIMEOUT 600
    ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")
endforeach()

# A frame turned while playing, re-fitted at the next world switch: launched at 1920 x 1080,
# turned to 360 x 800 and to 2340 x 1080; the dumps after each re-fit are checked the same way, and
# against fresh starts at those shapes (run_refit.cmake).
add_test(NAME integration.shape_refit_after_resize
  COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DCHECK=$<TARGET_FILE:velmora_shape_check>
          -DPNG_CHECK=$<TARGET_FILE:velmora_png_check> -DDIR=${CMAKE_CURRENT_LIST_DIR}/shapes
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/shape_refit_after_resize -P ${CMAKE_CURRENT_LIST_DIR}/run_refit.cmake)
set_tests_properties(integration.shape_refit_after_resize PROPERTIES LABELS "integration;shapes" TIMEOUT 600
  ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")

# Children replay on phones of every shape: the long afternoon (every room with each princess,
# each later entry compared with the first) also plays through at a landscape and a tall shape.
foreach(shape 1920x1080 360x800)
  add_test(NAME integration.long_afternoon_${shape}
    COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/long_afternoon.script
            -DPNG_CHECK=$<TARGET_FILE:velmora_png_check> -DEXTRA_ARGS=--frame\;${shape}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/long_afternoon_${shape} -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake)
  set_tests_properties(integration.long_afternoon_${shape} PROPERTIES LABELS "integration;shapes" TIMEOUT 600
    ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")
endforeach()

# One picture a shape of every screen of those runs, for the eye (ImageMagick's montage; not
# part of the tests): cmake --build build --target contact_sheets  ->  build/contact_sheets/WxH.png
find_program(VELMORA_MONTAGE montage)
if(VELMORA_MONTAGE)
  set(sheets)
  foreach(shape ${VELMORA_SCREEN_SHAPES})
    set(sheet ${CMAKE_BINARY_DIR}/contact_sheets/${shape}.png)
    add_custom_command(OUTPUT ${sheet}
      COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DCHECK=$<TARGET_FILE:velmora_shape_check>
              -DPNG_CHECK=$<TARGET_FILE:velmora_png_check> -DSHAPE=${shape}
              -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/shapes/contact_sheet.script
              -DWORK=${CMAKE_BINARY_DIR}/contact_sheets/run_${shape} -DMONTAGE=${VELMORA_MONTAGE} -DSHEET=${sheet}
              -P ${CMAKE_CURRENT_LIST_DIR}/run_shape.cmake
      DEPENDS velmora velmora_shape_check velmora_png_check assets ${CMAKE_CURRENT_LIST_DIR}/shapes/contact_sheet.script
      COMMENT "Contact sheet at ${shape}"
      VERBATIM)
    list(APPEND sheets ${sheet})
  endforeach()
  add_custom_target(contact_sheets DEPENDS ${sheets})
endif()

# The check itself, on hand-made dumps: the landscape faults it exists for are found, one line
# each (a card off the right edge, two pages of tools, a control cut by its panel), and a fitted
# screen (the wholly clipped control left out) passes.
add_test(NAME integration.shape_check_finds_faults COMMAND velmora_shape_check ${PROJECT_SOURCE_DIR}/tests/fixtures/shape_check)
set_tests_properties(integration.shape_check_finds_faults PROPERTIES LABELS "integration;shapes" WILL_FAIL TRUE)
add_test(NAME integration.shape_check_faults_named COMMAND velmora_shape_check ${PROJECT_SOURCE_DIR}/tests/fixtures/shape_check)
set_tests_properties(integration.shape_check_faults_named PROPERTIES LABELS "integration;shapes"
  PASS_REGULAR_EXPRESSION "MINI_UI_LIST/Fishing \\[1799, 13 - 1999, 263\\] is not wholly on the screen.*Panel_spa_items shows tools of two pages: Image_xiangbo and Image_jutou.*Image_half \\[250, 450 - 350, 550\\] is cut by the panel")
add_test(NAME integration.shape_check_passes_fitted COMMAND velmora_shape_check ${PROJECT_SOURCE_DIR}/tests/fixtures/shape_check_good)
set_tests_properties(integration.shape_check_passes_fitted PROPERTIES LABELS "integration;shapes")
