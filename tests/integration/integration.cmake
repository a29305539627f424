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

# Monkey play through every world the game reaches, ending with the store check; and the check
# failing when the game had to keep a broken store aside. (CI plays a longer one, .ci/run.)
add_test(NAME integration.monkey
  COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/monkey
          -DEVENTS=3000 -P ${CMAKE_CURRENT_LIST_DIR}/run_monkey.cmake)
add_test(NAME integration.monkey_broken_store
  COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/monkey_broken_store
          -DEVENTS=50 -DBROKEN_STORE=ON -P ${CMAKE_CURRENT_LIST_DIR}/run_monkey.cmake)
add_test(NAME integration.monkey_unwritable_store
  COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/monkey_unwritable_store
          -DEVENTS=50 -DUNWRITABLE=ON -P ${CMAKE_CURRENT_LIST_DIR}/run_monkey.cmake)
set_tests_properties(integration.monkey integration.monkey_broken_store integration.monkey_unwritable_store PROPERTIES LABELS integration TIMEOUT 600
  ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")

# --help, -h, --version, bad usage, and the folders the program writes into.
add_test(NAME integration.command_line
  COMMAND ${CMAKE_COMMAND} -DVELMORA=$<TARGET_FILE:velmora> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/integration/command_line
          -P ${CMAKE_CURRENT_LIST_DIR}/command_line.cmake)
set_tests_properties(integration.command_line PROPERTIES LABELS integration TIMEOUT 300
  ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")
