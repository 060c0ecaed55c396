// Module settings of the JUCE build used by the test host (what JUCE's project generator
// would write into its generated config): VST 3 hosting only, no network, no web view, no
// embedded third-party libraries (Debian's JUCE links the system zlib, libpng and libjpeg).
// Every translation unit that includes a JUCE header sees these through
// JUCE_APP_CONFIG_HEADER, so the library and its users agree on every setting.
#pragma once

#define JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED 1

// A console program that owns its message loop, not a plug-in.
#define JUCE_STANDALONE_APPLICATION 1

#define JUCE_MODULE_AVAILABLE_juce_core 1
#define JUCE_MODULE_AVAILABLE_juce_events 1
#define JUCE_MODULE_AVAILABLE_juce_data_structures 1
#define JUCE_MODULE_AVAILABLE_juce_graphics 1
#define JUCE_MODULE_AVAILABLE_juce_gui_basics 1
#define JUCE_MODULE_AVAILABLE_juce_gui_extra 1
#define JUCE_MODULE_AVAILABLE_juce_audio_basics 1
#define JUCE_MODULE_AVAILABLE_juce_audio_processors 1

// Plug-in formats: VST 3 only, with the SDK copy that JUCE ships.
#define JUCE_PLUGINHOST_VST3 1
#define JUCE_PLUGINHOST_VST 0
#define JUCE_PLUGINHOST_AU 0
#define JUCE_PLUGINHOST_LADSPA 0
#define JUCE_PLUGINHOST_LV2 0
#define JUCE_PLUGINHOST_ARA 0
#define JUCE_CUSTOM_VST3_SDK 0

// Features that would pull in packages the host does not need (libcurl, webkit2gtk).
#define JUCE_USE_CURL 0
#define JUCE_LOAD_CURL_SYMBOLS_LAZILY 0
#define JUCE_WEB_BROWSER 0
#define JUCE_ENABLE_LIVE_CONSTANT_EDITOR 0

#define JUCE_DISPLAY_SPLASH_SCREEN 0
#define JUCE_USE_DARK_SPLASH_SCREEN 0
#define JUCE_CATCH_UNHANDLED_EXCEPTIONS 0

// Assertions inside JUCE are logged through juce::Logger in every build type, so the host layer
// can report a JUCE assertion failure (a plug-in answering what JUCE does not expect) as a
// test failure instead of losing it.
#define JUCE_LOG_ASSERTIONS 1
