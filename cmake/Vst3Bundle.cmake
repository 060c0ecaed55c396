# Linux VST 3 bundles.
#
# tavelmoor_add_vst3_bundle(<target> NAME <BundleName>
#                           SOURCES <files...>
#                           [LIBS <targets or libraries...>]
#                           [RESOURCES <files or directories...>]
#                           [GENERATOR <executable target> GENERATED_RESOURCES <file names...>]
#                           [OUTPUT_DIRECTORY <dir>]          default: the top build directory
#                           [INSTALL_COMPONENT <component>]    default: <target>
#                           [EXCLUDE_FROM_DEFAULT_INSTALL])
#
# Builds the bundle folder
#   <dir>/<BundleName>.vst3/Contents/x86_64-linux/<BundleName>.so   (MODULE library, no lib prefix)
#   <dir>/<BundleName>.vst3/Contents/Resources/                     (the RESOURCES)
# A file in RESOURCES is copied into Contents/Resources; a directory contributes its contents,
# sub-folders included. A GENERATOR is run at build time as
#   <generator> <bundle>/Contents/Resources <file names...>
# and must write exactly the GENERATED_RESOURCES there (names relative to Contents/Resources); it
# runs again when the generator is rebuilt or a file is missing. The binary is linked with
# -Wl,--no-undefined, hidden visibility and a version script, so it exports exactly
# GetPluginFactory, ModuleEntry, ModuleExit, bundleEntry and bundleExit (the plug-in defines
# GetPluginFactory; the others come from vst3_sdk_support, which LIBS must name). Optimised
# configurations use link-time optimisation.
#
# Installing (cmake --install <build>) copies the bundle into $HOME/.vst3, the folder Linux hosts
# scan, replacing an older copy; HOME is read at install time. EXCLUDE_FROM_DEFAULT_INSTALL keeps
# the bundle out of a plain install: only `cmake --install <build> --component <component>`
# installs it (for test bundles).
#
# Where the bundle is, for tests and other targets:
#   $<TARGET_PROPERTY:<target>,TAVELMOOR_VST3_BUNDLE_DIR>   the .vst3 folder
#   $<TARGET_FILE:<target>>                                 the .so inside it
#   tavelmoor_use_vst3_bundle(<consumer> <target> [DEFINE <MACRO>]) makes <consumer> depend on the
#   bundle and defines <MACRO>_PATH (the .vst3 folder) and <MACRO>_BINARY (the .so) as string
#   literals (MACRO defaults to VST3_BUNDLE).
include_guard(GLOBAL)

include(CheckIPOSupported)
check_ipo_supported(RESULT _tavelmoor_ipo_supported OUTPUT _tavelmoor_ipo_message LANGUAGES CXX)
# Global, because the include guard leaves later including folders without this variable.
set_property(GLOBAL PROPERTY TAVELMOOR_IPO_SUPPORTED ${_tavelmoor_ipo_supported})

function(_tavelmoor_bundle_resources target resources_dir generator generated)
  set(outputs "")
  if(generated)
    set(generated_paths "")
    foreach(relative ${generated})
      list(APPEND generated_paths "${resources_dir}/${relative}")
    endforeach()
    add_custom_command(OUTPUT ${generated_paths}
      COMMAND ${generator} "${resources_dir}" ${generated}
      DEPENDS ${generator}
      COMMENT "Generating the ${target} bundle resources with ${generator}"
      VERBATIM)
    list(APPEND outputs ${generated_paths})
  endif()
  foreach(resource ${ARGN})
    get_filename_component(source "${resource}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(IS_DIRECTORY "${source}")
      file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${source}"
           "${source}/*")
      set(pairs "")
      foreach(relative ${files})
        list(APPEND pairs "${source}/${relative}|${relative}")
      endforeach()
    elseif(EXISTS "${source}")
      get_filename_component(name "${source}" NAME)
      set(pairs "${source}|${name}")
    else()
      message(FATAL_ERROR "${target}: resource '${resource}' does not exist")
    endif()
    foreach(pair ${pairs})
      string(REPLACE "|" ";" pair "${pair}")
      list(GET pair 0 from)
      list(GET pair 1 relative)
      set(to "${resources_dir}/${relative}")
      add_custom_command(OUTPUT "${to}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}" "${to}"
        DEPENDS "${from}"
        COMMENT "Copying ${relative} into the ${target} bundle resources"
        VERBATIM)
      list(APPEND outputs "${to}")
    endforeach()
  endforeach()
  add_custom_target(${target}_resources
    COMMAND ${CMAKE_COMMAND} -E make_directory "${resources_dir}"
    DEPENDS ${outputs}
    VERBATIM)
  add_dependencies(${target} ${target}_resources)
endfunction()

function(tavelmoor_add_vst3_bundle target)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_DEFAULT_INSTALL"
                        "NAME;OUTPUT_DIRECTORY;INSTALL_COMPONENT;GENERATOR"
                        "SOURCES;LIBS;RESOURCES;GENERATED_RESOURCES" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "tavelmoor_add_vst3_bundle(${target}): NAME is required")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "tavelmoor_add_vst3_bundle(${target}): SOURCES is required")
  endif()
  if(ARG_GENERATED_RESOURCES AND NOT ARG_GENERATOR)
    message(FATAL_ERROR "tavelmoor_add_vst3_bundle(${target}): GENERATED_RESOURCES needs a GENERATOR")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR
      "tavelmoor_add_vst3_bundle(${target}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  endif()
  if(NOT ARG_INSTALL_COMPONENT)
    set(ARG_INSTALL_COMPONENT ${target})
  endif()

  set(bundle_dir "${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.vst3")
  set(binary_dir "${bundle_dir}/Contents/x86_64-linux")
  set(resources_dir "${bundle_dir}/Contents/Resources")

  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})

  # Everything but the entry points stays inside the module, whatever the linked libraries say.
  set(entry_points GetPluginFactory ModuleEntry ModuleExit bundleEntry bundleExit)
  set(version_script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
  list(JOIN entry_points "; " exported)
  file(CONFIGURE OUTPUT "${version_script}"
       CONTENT "{\n  global: ${exported};\n  local: *;\n};\n")
  # --require-defined pulls the entry points out of the static support library (nothing else
  # references them) and fails the link when one of them is missing.
  set(required_entries "")
  foreach(symbol ${entry_points})
    list(APPEND required_entries "-Wl,--require-defined=${symbol}")
  endforeach()
  target_link_options(${target} PRIVATE
    -Wl,--no-undefined
    "-Wl,--version-script=${version_script}"
    ${required_entries})

  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${ARG_NAME}"
    # The generator expression keeps multi-configuration generators from adding a sub-folder.
    LIBRARY_OUTPUT_DIRECTORY "$<1:${binary_dir}>"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${version_script}"
    TAVELMOOR_VST3_BUNDLE_DIR "${bundle_dir}"
    TAVELMOOR_VST3_BUNDLE_NAME "${ARG_NAME}")
  get_property(ipo_supported GLOBAL PROPERTY TAVELMOOR_IPO_SUPPORTED)
  if(ipo_supported)
    set_target_properties(${target} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
      INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON
      INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
  endif()

  _tavelmoor_bundle_resources(${target} "${resources_dir}" "${ARG_GENERATOR}"
                              "${ARG_GENERATED_RESOURCES}" ${ARG_RESOURCES})

  set(install_options COMPONENT ${ARG_INSTALL_COMPONENT})
  if(ARG_EXCLUDE_FROM_DEFAULT_INSTALL)
    list(APPEND install_options EXCLUDE_FROM_ALL)
  endif()
  install(CODE "
    if(\"\$ENV{HOME}\" STREQUAL \"\")
      message(FATAL_ERROR \"HOME is not set: cannot install ${ARG_NAME}.vst3 into ~/.vst3\")
    endif()
    set(_vst3_folder \"\$ENV{HOME}/.vst3\")
    file(REMOVE_RECURSE \"\${_vst3_folder}/${ARG_NAME}.vst3\")
    file(INSTALL DESTINATION \"\${_vst3_folder}\" TYPE DIRECTORY
         FILES \"${bundle_dir}\" USE_SOURCE_PERMISSIONS)
  " ${install_options})
endfunction()

function(tavelmoor_use_vst3_bundle consumer bundle_target)
  cmake_parse_arguments(ARG "" "DEFINE" "" ${ARGN})
  if(NOT ARG_DEFINE)
    set(ARG_DEFINE VST3_BUNDLE)
  endif()
  add_dependencies(${consumer} ${bundle_target})
  target_compile_definitions(${consumer} PRIVATE
    "${ARG_DEFINE}_PATH=\"$<TARGET_PROPERTY:${bundle_target},TAVELMOOR_VST3_BUNDLE_DIR>\""
    "${ARG_DEFINE}_BINARY=\"$<TARGET_FILE:${bundle_target}>\"")
endfunction()
