#pragma once
// PulseAudio's functions the sounds use, from its libraries loaded on the
// first sound. Linked, they and the codecs they pull in (a dozen libraries)
// would be loaded and relocated at every start, before the frozen desktop
// is up, for sounds most grabs never play.

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

struct TPulseFunctions {
  decltype(&pa_mainloop_new) MainloopNew;
  decltype(&pa_mainloop_free) MainloopFree;
  decltype(&pa_mainloop_get_api) MainloopGetApi;
  decltype(&pa_mainloop_iterate) MainloopIterate;
  decltype(&pa_context_new) ContextNew;
  decltype(&pa_context_unref) ContextUnref;
  decltype(&pa_context_connect) ContextConnect;
  decltype(&pa_context_get_state) ContextGetState;
  decltype(&pa_context_disconnect) ContextDisconnect;
  decltype(&pa_simple_new) SimpleNew;
  decltype(&pa_simple_write) SimpleWrite;
  decltype(&pa_simple_drain) SimpleDrain;
  decltype(&pa_simple_free) SimpleFree;
  decltype(&pa_sample_spec_valid) SampleSpecValid;
};

// The functions, loaded on the first call (thread-safe); null where the
// libraries are missing: then there is no sound, as without a server.
const TPulseFunctions* PulseFunctions();
