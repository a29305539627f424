# The game driven from Java (jvm/): JUnit tests, one JVM per test class, each run under
# -Xcheck:jni and failed on any warning it prints (run_junit.cmake).
if(NOT TARGET velmora_jni)
  return()
endif()
find_file(VELMORA_JUNIT_CONSOLE junit-platform-console-standalone.jar PATHS /usr/share/java NO_DEFAULT_PATH)
if(NOT VELMORA_JUNIT_CONSOLE)
  message(STATUS "No JUnit console (Debian junit5): the Java host's tests are not run")
  return()
endif()

set(velmora_jvm_tests HostTableTest BridgeCallsTest HomePageTest PauseResumeTest ExitFlowTest VideoRewardTest
  GiftRewardTest SpaStepTest)
set(velmora_jvm_test_gen ${CMAKE_CURRENT_BINARY_DIR}/jvm/src)
set(velmora_jvm_test_sources ${velmora_jvm_test_gen}/GameTest.java)
configure_file(${CMAKE_CURRENT_LIST_DIR}/java/GameTest.java ${velmora_jvm_test_gen}/GameTest.java @ONLY)
foreach(t IN LISTS velmora_jvm_tests)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/java/${t}.java ${velmora_jvm_test_gen}/${t}.java @ONLY)
  list(APPEND velmora_jvm_test_sources ${velmora_jvm_test_gen}/${t}.java)
endforeach()
set(velmora_jvm_test_classes ${CMAKE_CURRENT_BINARY_DIR}/jvm/classes)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/jvm/classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${velmora_jvm_test_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Xlint:-processing -Werror --release 11 -encoding UTF-8
          -cp ${VELMORA_JAVA_CLASSES}:${VELMORA_JUNIT_CONSOLE} -d ${velmora_jvm_test_classes} ${velmora_jvm_test_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/jvm/classes.stamp
  DEPENDS ${velmora_jvm_test_sources} velmora_java
  COMMENT "Compiling the Java host's tests")
add_custom_target(velmora_jvm_tests ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/jvm/classes.stamp)

foreach(t IN LISTS velmora_jvm_tests)
  add_test(NAME jvm.${t}
    COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DJUNIT=${VELMORA_JUNIT_CONSOLE}
            -DLIBDIR=$<TARGET_FILE_DIR:velmora_jni> -DCLASSPATH=${VELMORA_JAVA_CLASSES}:${velmora_jvm_test_classes}
            -DCLASS=org.velmora.jvm.${t} -DASSETS=${VELMORA_ASSETS_DIR}
            -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../integration
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/jvm/work/${t} -P ${CMAKE_CURRENT_LIST_DIR}/run_junit.cmake)
  set_tests_properties(jvm.${t} PROPERTIES LABELS jvm TIMEOUT 600)
endforeach()
