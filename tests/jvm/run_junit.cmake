# Runs one JUnit test class in a JVM of its own under -Xcheck:jni:
#   cmake -DJAVA=java -DJUNIT=junit-platform-console-standalone.jar -DLIBDIR=dir -DCLASSPATH=a:b
#         -DCLASS=org.velmora.jvm.XTest -DASSETS=dir -DSCRIPTS=dir -DWORK=fresh/dir -P run_junit.cmake
# Passes when JUnit reports success and the JVM printed no JNI warning. The run's files (the
# tests' own folders, screenshots in WORK/shots, HOME) stay inside WORK, which starts empty.
foreach(var JAVA JUNIT LIBDIR CLASSPATH CLASS ASSETS SCRIPTS WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_junit.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp ${WORK}/shots ${WORK}/home)
set(ENV{HOME} ${WORK}/home)

execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -Djava.io.tmpdir=${WORK}/tmp
          -Dvelmora.assets=${ASSETS} -Dvelmora.scripts=${SCRIPTS} -Dvelmora.shots=${WORK}/shots
          -jar ${JUNIT} --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests
          -cp ${CLASSPATH} --select-class ${CLASS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
# HotSpot's checks print "WARNING in native method: …" or "WARNING: JNI local refs: …".
if(out MATCHES "(WARNING|FATAL ERROR) in native method[^\n]*|WARNING: JNI[^\n]*")
  message(FATAL_ERROR "-Xcheck:jni complained: ${CMAKE_MATCH_0}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "JUnit failed (exit code ${rc})")
endif()
