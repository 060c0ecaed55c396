# The VST 3 SDK subset shipped by Debian's juce-modules-source-data, built as static libraries.
#
# Targets:
#   vst3_sdk          pluginterfaces/base, base/source, base/thread, public.sdk/source/common and
#                     public.sdk/source/vst. The SDK root is a SYSTEM include; DEVELOPMENT=1 (Debug)
#                     or RELEASE=1 (every other configuration) is a PUBLIC definition, because the
#                     SDK headers refuse to compile without one of them.
#   vst3_sdk_hosting  public.sdk/source/vst/hosting (HostApplication, HostMessage, ...), for test
#                     hosts only; never link it into a plug-in.
#
# TAVELMOOR_VST3_SDK_DIR may point to another copy of the same subset.
include_guard(GLOBAL)

set(TAVELMOOR_VST3_SDK_DIR
    "/usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK"
    CACHE PATH "Root of the VST 3 SDK subset (from the Debian package juce-modules-source-data)")

if(NOT EXISTS "${TAVELMOOR_VST3_SDK_DIR}/pluginterfaces/base/funknown.h"
   OR NOT EXISTS "${TAVELMOOR_VST3_SDK_DIR}/public.sdk/source/vst/vsteditcontroller.cpp")
  message(FATAL_ERROR
    "The VST 3 SDK sources were not found in '${TAVELMOOR_VST3_SDK_DIR}'.\n"
    "Install the Debian package juce-modules-source-data (scripts/setup.sh does it: "
    "sudo apt-get install juce-modules-source-data), or set TAVELMOOR_VST3_SDK_DIR.")
endif()

find_package(Threads REQUIRED)

set(_vst3_sdk "${TAVELMOOR_VST3_SDK_DIR}")

add_library(vst3_sdk STATIC
  ${_vst3_sdk}/pluginterfaces/base/conststringtable.cpp
  ${_vst3_sdk}/pluginterfaces/base/coreiids.cpp
  ${_vst3_sdk}/pluginterfaces/base/funknown.cpp
  ${_vst3_sdk}/pluginterfaces/base/ustring.cpp
  ${_vst3_sdk}/base/source/baseiids.cpp
  ${_vst3_sdk}/base/source/fbuffer.cpp
  ${_vst3_sdk}/base/source/fdebug.cpp
  ${_vst3_sdk}/base/source/fobject.cpp
  ${_vst3_sdk}/base/source/fstreamer.cpp
  ${_vst3_sdk}/base/source/fstring.cpp
  ${_vst3_sdk}/base/source/updatehandler.cpp
  ${_vst3_sdk}/base/thread/source/flock.cpp
  ${_vst3_sdk}/public.sdk/source/common/memorystream.cpp
  ${_vst3_sdk}/public.sdk/source/common/pluginview.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstbus.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstcomponent.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstcomponentbase.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vsteditcontroller.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstinitiids.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstparameters.cpp
  ${_vst3_sdk}/public.sdk/source/vst/vstpresetfile.cpp
)
target_include_directories(vst3_sdk SYSTEM PUBLIC "${_vst3_sdk}")
target_compile_definitions(vst3_sdk PUBLIC $<IF:$<CONFIG:Debug>,DEVELOPMENT=1,RELEASE=1>)
# Third-party code: its warnings are not ours to fix.
target_compile_options(vst3_sdk PRIVATE -w)
target_link_libraries(vst3_sdk PUBLIC Threads::Threads)
# Hidden by default so a plug-in linking it exports nothing of the SDK. No link-time
# optimisation here: it would move the SDK's compile warnings (silenced above) into every
# optimised link of a consumer.
set_target_properties(vst3_sdk PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

add_library(vst3_sdk_hosting STATIC
  ${_vst3_sdk}/public.sdk/source/vst/hosting/hostclasses.cpp
  ${_vst3_sdk}/public.sdk/source/vst/hosting/pluginterfacesupport.cpp
)
target_compile_options(vst3_sdk_hosting PRIVATE -w)
target_link_libraries(vst3_sdk_hosting PUBLIC vst3_sdk)

unset(_vst3_sdk)
