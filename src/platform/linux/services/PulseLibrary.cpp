#include "platform/linux/services/PulseLibrary.h"

#include <dlfcn.h>

namespace {

// One symbol into its pointer; false when the library lacks it.
template <typename T>
bool Bind(void* library, const char* name, T& function) {
  function = reinterpret_cast<T>(dlsym(library, name));
  return function != nullptr;
}

const TPulseFunctions* Load() {
  // The simple API's library brings the main one along; the library stays
  // loaded for the rest of the program.
  void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static TPulseFunctions functions;
  TPulseFunctions& f = functions;
  const bool bound = Bind(library, "pa_mainloop_new", f.MainloopNew) &&
                     Bind(library, "pa_mainloop_free", f.MainloopFree) &&
                     Bind(library, "pa_mainloop_get_api", f.MainloopGetApi) &&
                     Bind(library, "pa_mainloop_iterate", f.MainloopIterate) &&
                     Bind(library, "pa_context_new", f.ContextNew) &&
                     Bind(library, "pa_context_unref", f.ContextUnref) &&
                     Bind(library, "pa_context_connect", f.ContextConnect) &&
                     Bind(library, "pa_context_get_state", f.ContextGetState) &&
                     Bind(library, "pa_context_disconnect", f.ContextDisconnect) &&
                     Bind(library, "pa_simple_new", f.SimpleNew) &&
                     Bind(library, "pa_simple_write", f.SimpleWrite) &&
                     Bind(library, "pa_simple_drain", f.SimpleDrain) &&
                     Bind(library, "pa_simple_free", f.SimpleFree) &&
                     Bind(library, "pa_sample_spec_valid", f.SampleSpecValid);
  return bound ? &functions : nullptr;
}

}  // namespace

const TPulseFunctions* PulseFunctions() {
  static const TPulseFunctions* const functions = Load();
  return functions;
}
