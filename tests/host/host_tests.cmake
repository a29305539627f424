# The desktop host's services and the automation runner, tested without a window: the host
# sources they need are compiled in directly (the `velmora` program itself has a main of its own).
file(GLOB HOST_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
file(GLOB HOST_AUTOMATION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/automation/*.cpp)
if(HOST_TEST_SOURCES)
  add_executable(host_tests ${HOST_TEST_SOURCES} ${PROJECT_SOURCE_DIR}/host/HostServices.cpp
    ${PROJECT_SOURCE_DIR}/host/DesktopFolders.cpp ${PROJECT_SOURCE_DIR}/host/Options.cpp ${PROJECT_SOURCE_DIR}/host/MouseShake.cpp ${HOST_AUTOMATION_SOURCES}
    ${PROJECT_SOURCE_DIR}/tests/file_faults.cpp)
  target_link_libraries(host_tests PRIVATE velmora_game velmora_engine GTest::gtest GTest::gtest_main pthread)
  # The photo tests play the shipped game with the host's services.
  target_compile_definitions(host_tests PRIVATE
    VELMORA_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures" VELMORA_ASSETS="${VELMORA_ASSETS_DIR}"
    VELMORA_VERSION="${PROJECT_VERSION}" VELMORA_COPYRIGHT_YEAR="${VELMORA_RELEASE_YEAR}")
  add_dependencies(host_tests assets)
  gtest_discover_tests(host_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS host)
endif()
