// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/process_snapshot.h"

#include <mutex>

#include "platform/linux/process/process_identity.h"
#include "platform/linux/process/process_name_cache.h"

namespace platform::linux_os {
namespace {

// The kernel keeps at most this many bytes of a name in `comm`.
constexpr std::size_t kCommLength = 15;

std::string_view last_path_element(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// One list for the program; snapshots may be taken from any thread.
std::mutex cache_mutex;

// The storage of the last snapshot's list, kept for the next (under cache_mutex).
std::vector<ProcessRecord> spare_list;

ProcessNameCache& cache() {
  static ProcessNameCache* instance = new ProcessNameCache;  // lives until the process ends
  return *instance;
}

}  // namespace

std::string windows_file_name(std::string_view comm, std::string_view first_argument) {
  if (comm.size() != kCommLength) return std::string(comm);
  const std::string_view element = last_path_element(first_argument);
  if (element.size() > comm.size() && element.substr(0, comm.size()) == comm) return std::string(element);
  return std::string(comm);
}

ProcessSnapshot::~ProcessSnapshot() {
  std::lock_guard lock(cache_mutex);
  if (processes.capacity() > spare_list.capacity()) spare_list.swap(processes);
}

std::unique_ptr<ProcessSnapshot> take_process_snapshot() {
  auto snapshot = std::make_unique<ProcessSnapshot>();
  std::lock_guard lock(cache_mutex);
  if (!cache().ready()) return nullptr;
  snapshot->processes.swap(spare_list);
  snapshot->processes.reserve(cache().size() + 64);
  if (!cache().list(snapshot->processes)) return nullptr;
  process_list_taken();
  return snapshot;
}

void snapshot_done(const ProcessSnapshot& snapshot) {
  if (snapshot.walked_to_end || snapshot.next == 0 || snapshot.next > snapshot.processes.size()) return;
  std::lock_guard lock(cache_mutex);
  cache().watch(snapshot.processes[snapshot.next - 1].name);
}

std::size_t cached_process_count() {
  std::lock_guard lock(cache_mutex);
  return cache().size();
}

std::size_t kept_process_file_count() {
  std::lock_guard lock(cache_mutex);
  return cache().kept_files();
}

}  // namespace platform::linux_os
