#include "runtime/host/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace rt {
namespace {

// fontconfig's FcInit, from the copy the toolkit has loaded already (Qt's GUI
// library links it); null where there is none.
using FcInitRoutine = int (*)();

FcInitRoutine loaded_fc_init() {
#if defined(__unix__) && !defined(__APPLE__)
  void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  auto routine = reinterpret_cast<FcInitRoutine>(dlsym(library, "FcInit"));
  dlclose(library);  // only drops the count taken here; the toolkit keeps it loaded
  return routine;
#else
  return nullptr;
#endif
}

// Starts `work` on a thread; without a thread to be had nothing is prepared
// ahead and the toolkit does it all itself, later.
std::thread start(void (*work)()) {
  try {
    return std::thread(work);
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

FontPreload::FontPreload() {
  static FcInitRoutine fc_init = loaded_fc_init();
  // A second reader of the configuration would read it again on its own, so
  // the toolkit must not need a font before application_started() has waited.
  if (fc_init != nullptr) helper_ = start([] { fc_init(); });
}

void FontPreload::application_started() {
  wait();
  helper_ = start([] { QFontDatabase::families(); });
}

void FontPreload::wait() {
  if (helper_.joinable()) helper_.join();
}

}  // namespace rt
