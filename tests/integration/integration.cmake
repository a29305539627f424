# Automation scripts against the built program: one CTest test per tests/integration/*.script,
# run by run_script.cmake (which reads the script's `#!` directives and checks the result).
file(GLOB VELMORA_INTEGRATION_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
# Checks the pictures a run leaves (`#! gl-picture`): size and not blank.
add_executable(velmora_png_check ${CMAKE_CURRENT_LIST_DIR}/png_check.cpp)
target_link_libraries(velmora_png_check PRIVATE velmora_engine)
foreach(script ${VELMORA_INTEGRATION_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME integration.${name}
    COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DSCRIPT=${script}
            -DPNG_CHECK=$<TARGET_FILE:velmora_png_check>
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/${name} -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake)
  # The same day and no sound card needed on every machine.
  set_tests_properties(integration.${name} PROPERTIES LABELS integration TIMEOUT 300
    ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")
endforeach()

add_test(NAME integration.help COMMAND velmora --help)
set_tests_properties(integration.help PROPERTIES LABELS integration
  PASS_REGULAR_EXPRESSION "--script FILE.*exit codes: 0 every expectation held")
