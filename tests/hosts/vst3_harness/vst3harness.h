// A small VST 3 host for tests: load a bundle (Module), drive one instance (PluginInstance) and
// feed its process () (ProcessBlock with AudioBuffers, ParameterChanges, EventList and a
// ProcessContext). State goes through Steinberg::MemoryStream (saveState / loadState).
//
// Typical use:
//   std::string error;
//   auto module = Vst3Harness::Module::load (VST3_BUNDLE_PATH, error);
//   auto plugin = Vst3Harness::PluginInstance::createAudioEffect (*module, error);
//   plugin->initialize ();
//   plugin->setupProcessing (48000.0, 256);
//   plugin->activate ();
//   Vst3Harness::ProcessBlock block ({2}, {2}, 256, 48000.0);
//   block.inputChanges ().addChange (id, 0, 0.5);
//   plugin->processor ()->process (block.prepare (256));
//   block.nextBlock ();
// Destroy the instance before the module.
#pragma once

#include "componenthandlerrecorder.h"
#include "elfsymbols.h"
#include "eventlist.h"
#include "hosttext.h"
#include "module.h"
#include "parameterchanges.h"
#include "plugininstance.h"
#include "processblock.h"
