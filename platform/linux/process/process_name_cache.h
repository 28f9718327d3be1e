// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the system's processes, kept from one listing to the next so
// that a listing costs what changed since the last one, not what runs.
//
// Each listing makes one getdents64 pass over an open /proc. A process's name
// is read from /proc when the process is first seen; again on every listing
// while the process is young (Wine gives a new process its Windows name only
// some time after it has started); and for every other process once in two
// seconds, as a safety net for a long-running process that renames itself.
// Those slow reads are what a listing mostly costs on a machine with
// thousands of processes, so they are held to 250 a second: past 500
// processes the period grows with their number (8 s at 2,000).
//
// A pid that went and came back between two listings is a new process: the
// kernel gives the /proc entry of every new process a new inode number, which
// getdents64 reports for free, and the start time read with the name confirms
// it.
//
// The name of a process read on every listing (a young or a watched one),
// and the state of a watched one, come from its /proc files kept open (at
// most 64 in all): one pread each instead of an open, a read and a close.
//
// Exited processes that their parent has not reaped yet (state Z or X) are
// not listed. A process's state is read when it is first seen, when its name
// changes, and on every listing for the processes bearing a name that an
// earlier search stopped at (the names the caller is looking for), so a
// watched process that exits drops out of the very next listing.
//
// A listing walks /proc only when something may have changed there: when a
// pid was handed out since the last walk (see pids_handed_out.h: the last pid
// handed out, or where that would not cover what /proc shows, the count of
// created processes), when a process read for the listing turns out gone,
// renamed, exited or started anew, and at least once in two seconds.
// Otherwise no pid can have been handed out, so the processes of the last
// walk, in its order, are all there may be; only what would have been read
// anyway is read (young, watched and slow-due processes), and the processes
// that ended meanwhile unnoticed drop out at the next walk.
// The walk every two seconds also bounds the one way past the last pid: a
// privileged checkpoint-restore tool may set it back
// (/proc/sys/kernel/ns_last_pid) so that after a pid handed out again it
// reads as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/linux/process/kept_proc_file.h"
#include "platform/linux/process/pids_handed_out.h"
#include "platform/linux/process/process_snapshot.h"

namespace platform::linux_os {

class ProcessNameCache {
 public:
  // Opens /proc; ready() is false when it cannot be opened. Whether a pid
  // was handed out is read from `pids_source`, by default the cheapest that
  // holds for this /proc; tests hand in a file of their own to hold it still.
  // When it cannot be read, every listing walks /proc.
  explicit ProcessNameCache(std::optional<PidsHandedOut::Source> pids_source = std::nullopt);
  ~ProcessNameCache();
  ProcessNameCache(const ProcessNameCache&) = delete;
  ProcessNameCache& operator=(const ProcessNameCache&) = delete;

  bool ready() const { return proc_folder_ >= 0; }

  // What tells this cache whether a pid was handed out.
  PidsHandedOut::Form pids_form() const { return pids_handed_out_.form(); }

  // Replaces `listed` with the running processes in /proc order; false when
  // /proc cannot be read.
  bool list(std::vector<ProcessRecord>& listed);

  // Marks a name (ASCII letter case ignored) as one a search stopped at; the
  // processes bearing it have their state read on every listing. The last
  // few such names are kept.
  void watch(std::string_view name);

  // How many processes the cache holds now: at most those /proc listed last.
  std::size_t size() const { return processes_.size(); }
  // Young processes on a busy machine could each hold a file; past this
  // many their names are read the slow way.
  static constexpr std::size_t kMostKeptFiles = 64;
  // How many /proc files of processes it keeps open now: at most kMostKeptFiles.
  std::size_t kept_files() const { return kept_files_; }
  // How many listings have walked /proc so far.
  std::uint64_t walks() const { return walks_; }

  // How long an old process's name goes unread, with this many processes
  // on the machine.
  static std::int64_t slow_read_period_ns(std::size_t processes);

 private:
  struct Process {
    std::uint64_t inode = 0;        // of /proc/PID: a new process gets a new one
    std::uint64_t start_ticks = 0;  // since boot, in clock ticks
    std::int64_t next_slow_read_ns = 0;
    std::uint32_t listing = 0;      // the last listing that saw it
    bool running = true;            // not exited (state Z or X)
    std::size_t name_length = 0;
    ProcessRecord record;
    // The kernel's name as /proc/PID/comm gave it, to tell from the name in
    // /proc/PID/stat whether a watched process has renamed itself.
    std::uint8_t comm_length = 0;
    char comm[64] = {};
    // Kept open while the name is read on every listing (young or
    // watched), and the state (watched).
    KeptProcFile comm_file;
    KeptProcFile stat_file;
  };

  // What reading a known process for a listing found.
  enum class Seen { kSame, kChanged, kGone };

  // The walk over /proc; false when it cannot be read.
  bool walk(std::vector<ProcessRecord>& listed, std::int64_t now_ns);
  // The processes of the last walk, in its order, each read as a walk would;
  // false (and `listed` incomplete) as soon as one has gone or changed.
  bool list_known(std::vector<ProcessRecord>& listed, std::int64_t now_ns);
  // Reads again what is due for a known process: its name while young or
  // when the slow read is due, its state when watched.
  Seen refresh(Process& process, const char* pid_text, std::int64_t now_ns);
  // Reads name, state and start time of a process seen for the first time
  // (or under a new inode); false when it has gone meanwhile.
  bool read_new(Process& process, const char* pid_text, std::int64_t now_ns);
  // Reads the name again, and the state with it when the name changed.
  Seen read_again(Process& process, const char* pid_text);
  // Reads the state of a watched process, and its name too when the kernel's
  // name changed.
  Seen read_watched(Process& process, const char* pid_text);
  bool read_name(Process& process, const char* pid_text);
  // Reads state and start time; `renamed`, when given, tells whether the
  // kernel's name differs from the one read last from comm.
  bool read_state(Process& process, const char* pid_text, bool* renamed = nullptr);
  bool is_watched(const Process& process) const;
  bool is_young(const Process& process) const;
  // Closes the files of a process that no longer needs them kept.
  void let_go_of_files(Process& process, bool young, bool watched);
  // Reads a file of a process ("comm", "stat"): through its kept file when
  // there is one, otherwise opened and then kept while fewer than
  // kMostKeptFiles are; -1 when the process has gone.
  ssize_t read_file(KeptProcFile& kept, const char* pid_text, const char* leaf, char* buffer, std::size_t size);

  int proc_folder_ = -1;
  PidsHandedOut pids_handed_out_;
  bool mark_known_ = false;  // pids_handed_out_ was read before the last walk
  std::uint64_t mark_at_walk_ = 0;
  std::int64_t walk_ns_ = 0;
  std::int64_t slow_read_ns_ = 0;  // slow_read_period_ns for the processes of the last listing
  std::uint64_t walks_ = 0;
  std::uint64_t now_ticks_ = 0;  // since boot, in clock ticks, at this listing
  std::vector<std::uint32_t> order_;  // the pids of the last walk, in its order
  std::uint32_t listing_ = 0;
  // Declared before the processes, whose files count themselves out here
  // when they go.
  std::size_t kept_files_ = 0;
  std::unordered_map<std::uint32_t, Process> processes_;
  std::vector<std::string> watched_names_;  // lower case, most recent first
  std::vector<char> entries_;               // getdents64 buffer

};

}  // namespace platform::linux_os
