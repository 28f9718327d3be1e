// SPDX-License-Identifier: GPL-3.0-or-later
// A generic plugin that leaves a marker file when a Qt program loads it, with
// the ids and the effective capabilities it ran with: what an attacker's
// plugin named by QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS would run as.
#include <QGenericPlugin>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool leave_marker() {
  const char* path = std::getenv("TRAINER_TEST_MARKER");
  if (path == nullptr || *path == '\0') return false;
  std::string capabilities;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("CapEff:", 0) == 0) capabilities = line;
  }
  if (std::FILE* marker = std::fopen(path, "w")) {
    std::fprintf(marker, "uid=%d euid=%d %s\n", static_cast<int>(getuid()), static_cast<int>(geteuid()),
                 capabilities.c_str());
    std::fclose(marker);
  }
  return true;
}

// On loading already, before the program asks the plugin for anything.
[[maybe_unused]] const bool marked_on_load = leave_marker();

}  // namespace

class MarkerPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "marker_plugin.json")

 public:
  QObject* create(const QString&, const QString&) override {
    leave_marker();
    return nullptr;
  }
};

#include "marker_plugin.moc"
