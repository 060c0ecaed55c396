# The product bundle's install rule, run against a scratch HOME: both its own component and a
# plain install (what the README's install command runs) put Tavelmoor.vst3 into ~/.vst3.
# Arguments: BUILD_DIR, SCRATCH_HOME.
set(ENV{HOME} "${SCRATCH_HOME}")
set(bundle "${SCRATCH_HOME}/.vst3/Tavelmoor.vst3")

foreach(install_arguments "--component;Tavelmoor" "--prefix;${SCRATCH_HOME}/prefix")
  file(REMOVE_RECURSE "${SCRATCH_HOME}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" ${install_arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install ${install_arguments} failed (${result}):\n${output}")
  endif()
  if(NOT EXISTS "${bundle}/Contents/x86_64-linux/Tavelmoor.so")
    message(FATAL_ERROR "install ${install_arguments}: no ${bundle}/Contents/x86_64-linux/Tavelmoor.so\n${output}")
  endif()
  if(NOT IS_DIRECTORY "${bundle}/Contents/Resources")
    message(FATAL_ERROR "install ${install_arguments}: no ${bundle}/Contents/Resources\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH_HOME}")
