// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trainer_load/process_count.h"

#include <dirent.h>

namespace trainer_load {

// Counts the /proc entries whose name starts with a digit from 1 to 9, which are the process
// folders; gives 0 when /proc cannot be opened.
int process_count() {
  DIR* folder = opendir("/proc");
  if (folder == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9') ++count;
  }
  closedir(folder);
  return count;
}

}  // namespace trainer_load
