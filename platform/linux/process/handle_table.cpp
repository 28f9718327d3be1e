// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/handle_table.h"

#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/win_types.h"

namespace platform::linux_os {
namespace {

enum class Kind : std::uint8_t { free, process, snapshot };

struct Slot {
  Kind kind = Kind::free;
  std::uint32_t generation = 0;
  std::shared_ptr<ProcessIdentity> process;
  std::unique_ptr<ProcessSnapshot> snapshot;
};

// Slots are reused through a free list, so a program that opens and closes
// handles forever keeps a table as large as its most handles open at once.
class HandleTable {
 public:
  Word open(Kind kind, std::shared_ptr<ProcessIdentity> process, std::unique_ptr<ProcessSnapshot> snapshot) {
    std::lock_guard lock(mutex_);
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      index = slots_.size();
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.kind = kind;
    slot.process = std::move(process);
    slot.snapshot = std::move(snapshot);
    ++open_;
    return encode(index, slot.generation);
  }

  std::optional<ProcessTarget> process_of(Word handle) {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(handle);
    if (slot == nullptr || slot->kind != Kind::process) return std::nullopt;
    return ProcessTarget{slot->process->pid(), slot->process};
  }

  ProcessSnapshot* snapshot_of(Word handle) {
    std::lock_guard lock(mutex_);
    Slot* slot = find(handle);
    if (slot == nullptr || slot->kind != Kind::snapshot) return nullptr;
    return slot->snapshot.get();
  }

  bool close(Word handle) {
    std::unique_ptr<ProcessSnapshot> released;
    std::shared_ptr<ProcessIdentity> released_process;
    {
      std::lock_guard lock(mutex_);
      Slot* slot = find(handle);
      if (slot == nullptr) return false;
      released = std::move(slot->snapshot);
      released_process = std::move(slot->process);
      slot->kind = Kind::free;
      ++slot->generation;
      free_.push_back(index_of(handle));
      --open_;
    }
    return true;  // the snapshot or process, if any, is freed outside the lock
  }

  std::size_t open_count() {
    std::lock_guard lock(mutex_);
    return open_;
  }

 private:
  static constexpr std::size_t kMaxSlots = 1 << 20;

  // Handle values are multiples of 4, as on Windows, never 0 and never the
  // all-ones pseudo handle: bits 2..31 hold slot index + 1, bits 32.. the
  // generation.
  static Word encode(std::size_t index, std::uint32_t generation) {
    return (static_cast<Word>(generation) << 32) | (static_cast<Word>(index + 1) << 2);
  }
  static std::size_t index_of(Word handle) { return ((handle & 0xFFFFFFFFu) >> 2) - 1; }

  Slot* find(Word handle) {
    if (handle == 0 || (handle & 3) != 0 || (handle & 0xFFFFFFFFu) == 0) return nullptr;
    const std::size_t index = index_of(handle);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (slot.kind == Kind::free || encode(index, slot.generation) != handle) return nullptr;
    return &slot;
  }

  std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::size_t open_ = 0;
};

HandleTable& table() {
  static HandleTable* instance = new HandleTable;  // lives until the process ends
  return *instance;
}

}  // namespace

Word open_process_handle(std::shared_ptr<ProcessIdentity> process) {
  return table().open(Kind::process, std::move(process), nullptr);
}

Word open_snapshot_handle(std::unique_ptr<ProcessSnapshot> snapshot) {
  return table().open(Kind::snapshot, 0, std::move(snapshot));
}

std::optional<ProcessTarget> process_of(Word handle) {
  if (handle == win::kCurrentProcess) return ProcessTarget{getpid(), nullptr};
  return table().process_of(handle);
}

ProcessSnapshot* snapshot_of(Word handle) { return table().snapshot_of(handle); }

bool close_handle(Word handle) {
  if (handle == win::kCurrentProcess) return true;  // closing the pseudo handle does nothing
  return table().close(handle);
}

std::size_t open_handle_count() { return table().open_count(); }

}  // namespace platform::linux_os
