# Installs the test bundle's component into a scratch HOME and checks what lands in ~/.vst3.
# Arguments: BUILD_DIR, COMPONENT, BUNDLE_NAME, SCRATCH_HOME.
file(REMOVE_RECURSE "${SCRATCH_HOME}")
set(stale "${SCRATCH_HOME}/.vst3/${BUNDLE_NAME}.vst3/Contents/stale.txt")
file(WRITE "${stale}" "left over from an older install\n")

set(ENV{HOME} "${SCRATCH_HOME}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component "${COMPONENT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed (${result}):\n${output}")
endif()

set(bundle "${SCRATCH_HOME}/.vst3/${BUNDLE_NAME}.vst3")
foreach(expected
    "Contents/x86_64-linux/${BUNDLE_NAME}.so"
    "Contents/Resources/hello.txt"
    "Contents/Resources/nested/inner.txt"
    "Contents/Resources/extra.txt")
  if(NOT EXISTS "${bundle}/${expected}")
    message(FATAL_ERROR "missing after install: ${bundle}/${expected}\n${output}")
  endif()
endforeach()
if(EXISTS "${stale}")
  message(FATAL_ERROR "the older bundle was not replaced: ${stale} still exists")
endif()

# A plain install (every default component, prefix in the scratch folder) leaves it alone.
file(REMOVE_RECURSE "${SCRATCH_HOME}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${SCRATCH_HOME}/prefix"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "default install failed (${result}):\n${output}")
endif()
if(EXISTS "${bundle}")
  message(FATAL_ERROR "a default install installed the test bundle:\n${output}")
endif()
file(REMOVE_RECURSE "${SCRATCH_HOME}")
