// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/process_name_cache.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace platform::linux_os {
namespace {

// The kernel keeps at most this many bytes of a name in `comm`.
constexpr std::size_t kCommLength = 15;

// A process started this recently has its name read on every listing: Wine
// renames a new process to its Windows file name only once it has started,
// which on a slow first start of a Wine prefix takes a few seconds.
constexpr std::uint64_t kYoungSeconds = 5;

// The least time between two reads of an old process's name, and the most
// such reads in a second: past 500 processes the period grows with their
// number, so that the safety net costs the same on a machine with thousands
// of processes as with a few hundred.
constexpr std::int64_t kShortestSlowReadNs = 2'000'000'000;
constexpr std::int64_t kSlowReadsPerSecond = 250;
// First slow reads are spread over the slices of the slow period (one per
// 100 ms tick), so that the processes seen at one listing are not all read
// again at the same later one.
constexpr std::int64_t kSliceNs = 100'000'000;
// A listing walks /proc at least this often even when no pid was handed out.
constexpr std::int64_t kLongestWithoutWalkNs = 2'000'000'000;

// The records of getdents64, as the kernel lays them out.
struct DirectoryEntry {
  std::uint64_t inode;
  std::int64_t offset;
  std::uint16_t length;
  std::uint8_t type;
  char name[1];
};

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The time since boot in the clock ticks of the start times in /proc/PID/stat.
std::uint64_t ticks_since_boot() {
  static const long ticks_per_second = sysconf(_SC_CLK_TCK);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * static_cast<std::uint64_t>(ticks_per_second) +
         static_cast<std::uint64_t>(now.tv_nsec) / (1'000'000'000 / static_cast<std::uint64_t>(ticks_per_second));
}

// Reads a small file of /proc relative to the open /proc folder; -1 when the
// process has gone in the meantime.
ssize_t read_proc_file(int proc_folder, const char* path, char* buffer, std::size_t size) {
  const int fd = openat(proc_folder, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t length = read(fd, buffer, size);
  close(fd);
  return length;
}

// The pid of a /proc entry, or 0 for the entries that are no process.
std::uint32_t pid_of(const char* name) {
  if (*name == '\0') return 0;
  std::uint32_t pid = 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || pid > 100'000'000) return 0;
    pid = pid * 10 + static_cast<std::uint32_t>(*c - '0');
  }
  return pid;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view lowered, const char* name, std::size_t length) {
  if (lowered.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (lower(name[i]) != lowered[i]) return false;
  }
  return true;
}

}  // namespace

ProcessNameCache::ProcessNameCache(std::optional<PidsHandedOut::Source> pids_source)
    : proc_folder_(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      pids_handed_out_(proc_folder_, pids_source ? *pids_source : PidsHandedOut::cheapest(proc_folder_)),
      entries_(32 * 1024) {}

ProcessNameCache::~ProcessNameCache() {
  if (proc_folder_ >= 0) close(proc_folder_);
}

std::int64_t ProcessNameCache::slow_read_period_ns(std::size_t processes) {
  return std::max(kShortestSlowReadNs, static_cast<std::int64_t>(processes) * 1'000'000'000 / kSlowReadsPerSecond);
}

bool ProcessNameCache::list(std::vector<ProcessRecord>& listed) {
  listed.clear();
  if (proc_folder_ < 0) return false;
  const std::int64_t now_ns = monotonic_ns();
  now_ticks_ = ticks_since_boot();
  // Read before the walk: a process created while /proc is walked moves the
  // number past the one kept, so the next listing walks again.
  std::uint64_t mark = 0;
  const bool marked = pids_handed_out_.read(mark);
  // While the number stands, no pid has been handed out, neither to a new
  // process nor again.
  slow_read_ns_ = slow_read_period_ns(processes_.size());
  if (marked && mark_known_ && mark == mark_at_walk_ && now_ns - walk_ns_ < kLongestWithoutWalkNs &&
      list_known(listed, now_ns)) {
    return true;
  }
  listed.clear();
  mark_known_ = false;
  ++walks_;
  if (!walk(listed, now_ns)) return false;
  mark_known_ = marked;
  mark_at_walk_ = mark;
  walk_ns_ = now_ns;
  return true;
}

bool ProcessNameCache::list_known(std::vector<ProcessRecord>& listed, std::int64_t now_ns) {
  for (const std::uint32_t pid : order_) {
    const auto place = processes_.find(pid);
    if (place == processes_.end()) return false;
    Process& process = place->second;
    char pid_text[16];
    *std::to_chars(pid_text, pid_text + sizeof pid_text - 1, pid).ptr = '\0';
    if (refresh(process, pid_text, now_ns) != Seen::kSame) return false;
    if (process.running) listed.push_back(process.record);
  }
  return true;
}

bool ProcessNameCache::walk(std::vector<ProcessRecord>& listed, std::int64_t now_ns) {
  if (lseek(proc_folder_, 0, SEEK_SET) != 0) return false;
  ++listing_;
  order_.clear();
  std::size_t seen = 0;
  for (;;) {
    const long filled = syscall(SYS_getdents64, proc_folder_, entries_.data(), entries_.size());
    if (filled < 0) return false;
    if (filled == 0) break;
    for (long at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const DirectoryEntry*>(entries_.data() + at);
      at += entry->length;
      const std::uint32_t pid = pid_of(entry->name);
      if (pid == 0) continue;
      auto [place, added] = processes_.try_emplace(pid);
      Process& process = place->second;
      bool present = true;
      if (added || process.inode != entry->inode) {
        process = Process{};
        process.inode = entry->inode;
        present = read_new(process, entry->name, now_ns);
      } else {
        present = refresh(process, entry->name, now_ns) != Seen::kGone;
      }
      if (!present) {
        processes_.erase(place);
        continue;
      }
      process.listing = listing_;
      ++seen;
      order_.push_back(pid);
      if (process.running) listed.push_back(process.record);
    }
  }
  // Processes that have gone leave the cache, so it never holds more than
  // the processes of the last listing.
  if (processes_.size() != seen) std::erase_if(processes_, [this](const auto& item) { return item.second.listing != listing_; });
  return true;
}

bool ProcessNameCache::is_young(const Process& process) const {
  static const std::uint64_t ticks_per_second = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  return now_ticks_ - process.start_ticks < kYoungSeconds * ticks_per_second;
}

ProcessNameCache::Seen ProcessNameCache::refresh(Process& process, const char* pid_text, std::int64_t now_ns) {
  if (!process.running) {
    let_go_of_files(process, false, false);
    return Seen::kSame;
  }
  const bool young = is_young(process);
  const bool slow_read_due = now_ns >= process.next_slow_read_ns;
  if (slow_read_due) process.next_slow_read_ns = now_ns + slow_read_ns_;
  Seen seen = Seen::kSame;
  if (young || slow_read_due) seen = read_again(process, pid_text);
  const bool watched = is_watched(process);
  // A watched process has its state read even while young: a game that
  // exits unreaped right after its start must drop out at once as well.
  if (seen == Seen::kSame && watched) seen = read_watched(process, pid_text);
  let_go_of_files(process, young, watched);
  return seen;
}

void ProcessNameCache::let_go_of_files(Process& process, bool young, bool watched) {
  if (!young && !watched) process.comm_file.close_file();
  if (!watched) process.stat_file.close_file();
}

bool ProcessNameCache::read_new(Process& process, const char* pid_text, std::int64_t now_ns) {
  process.record.pid = pid_of(pid_text);
  const std::int64_t slices = std::max<std::int64_t>(1, slow_read_ns_ / kSliceNs);
  process.next_slow_read_ns = now_ns + slow_read_ns_ / slices * (1 + static_cast<std::int64_t>(process.record.pid) % slices);
  const bool present = read_name(process, pid_text) && read_state(process, pid_text);
  let_go_of_files(process, present && is_young(process), present && is_watched(process));
  return present;
}

ssize_t ProcessNameCache::read_file(KeptProcFile& kept, const char* pid_text, const char* leaf, char* buffer,
                                    std::size_t size) {
  if (kept.is_open()) {
    const ssize_t length = kept.read_again(buffer, size);
    if (length < 0) kept.close_file();  // its process has gone
    return length;
  }
  char path[64];
  std::snprintf(path, sizeof path, "%s/%s", pid_text, leaf);
  const int fd = openat(proc_folder_, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t length = read(fd, buffer, size);
  if (length >= 0 && kept_files_ < kMostKeptFiles) {
    kept.keep(fd, &kept_files_);
  } else {
    close(fd);
  }
  return length;
}

ProcessNameCache::Seen ProcessNameCache::read_watched(Process& process, const char* pid_text) {
  const std::uint64_t start_ticks = process.start_ticks;
  bool renamed = false;
  if (!read_state(process, pid_text, &renamed)) return Seen::kGone;
  if (renamed && !read_name(process, pid_text)) return Seen::kGone;
  // Another process under the pid shows in its start time even when it bears
  // the same name.
  return renamed || !process.running || process.start_ticks != start_ticks ? Seen::kChanged : Seen::kSame;
}

ProcessNameCache::Seen ProcessNameCache::read_again(Process& process, const char* pid_text) {
  char before[sizeof process.record.name];
  std::memcpy(before, process.record.name, process.name_length + 1);
  if (!read_name(process, pid_text)) return Seen::kGone;
  const bool renamed = std::strcmp(before, process.record.name) != 0;
  if (!renamed) return Seen::kSame;
  // A renamed process is judged on what it is now: its state and start time
  // are read with its new name.
  return read_state(process, pid_text) ? Seen::kChanged : Seen::kGone;
}

bool ProcessNameCache::read_name(Process& process, const char* pid_text) {
  char comm[64];
  ssize_t length = read_file(process.comm_file, pid_text, "comm", comm, sizeof comm);
  if (length < 0) return false;
  if (length > 0 && comm[length - 1] == '\n') --length;
  std::string_view name(comm, static_cast<std::size_t>(length));
  process.comm_length = static_cast<std::uint8_t>(length);
  std::memcpy(process.comm, comm, static_cast<std::size_t>(length));

  std::string completed;
  if (name.size() == kCommLength) {
    // Only a cut name needs the command line; every other process costs one read.
    char arguments[4096];
    char path[64];
    std::snprintf(path, sizeof path, "%s/cmdline", pid_text);
    const ssize_t argument_length = read_proc_file(proc_folder_, path, arguments, sizeof arguments);
    if (argument_length > 0) {
      const std::string_view all(arguments, static_cast<std::size_t>(argument_length));
      completed = windows_file_name(name, all.substr(0, all.find('\0')));
      name = completed;
    }
  }
  process.name_length = std::min(name.size(), sizeof process.record.name - 1);
  std::memcpy(process.record.name, name.data(), process.name_length);
  // Zero to the end: the whole field is handed out, and a shorter new name
  // must not leave the end of the old one behind its terminator.
  std::memset(process.record.name + process.name_length, 0, sizeof process.record.name - process.name_length);
  return true;
}

bool ProcessNameCache::read_state(Process& process, const char* pid_text, bool* renamed) {
  char stat[1024];
  const ssize_t length = read_file(process.stat_file, pid_text, "stat", stat, sizeof stat - 1);
  if (length <= 0) return false;
  stat[length] = '\0';
  // "pid (name) state ppid ...": the name may hold blanks and parentheses, so
  // the fields begin after the last ')'.
  const char* fields = std::strrchr(stat, ')');
  const char* name = std::strchr(stat, '(');
  if (fields == nullptr || name == nullptr || name > fields || fields[1] != ' ') return false;
  if (renamed != nullptr) {
    // comm escapes a few bytes that stat gives raw; such a name merely
    // counts as renamed, and is read again.
    const std::string_view kernel_name(name + 1, static_cast<std::size_t>(fields - name - 1));
    *renamed = kernel_name != std::string_view(process.comm, process.comm_length);
  }
  const char state = fields[2];
  process.running = state != 'Z' && state != 'X' && state != 'x';
  // The start time is field 22; the state is field 3.
  const char* field = fields + 2;
  for (int number = 3; number < 22 && field != nullptr; ++number) {
    field = std::strchr(field, ' ');
    if (field != nullptr) ++field;
  }
  if (field == nullptr) return false;
  process.start_ticks = std::strtoull(field, nullptr, 10);
  return true;
}

bool ProcessNameCache::is_watched(const Process& process) const {
  for (const std::string& name : watched_names_) {
    if (same_ignoring_case(name, process.record.name, process.name_length)) return true;
  }
  return false;
}

void ProcessNameCache::watch(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) c = lower(c);
  std::erase(watched_names_, lowered);
  watched_names_.insert(watched_names_.begin(), std::move(lowered));
  constexpr std::size_t kWatchedNames = 4;
  if (watched_names_.size() > kWatchedNames) watched_names_.resize(kWatchedNames);
}

}  // namespace platform::linux_os
