// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/template_check.h"

#include <cstdio>
#include <map>
#include <set>

#include "runtime/values/gbk.h"
#include "ui/handlers/handler_names.h"

namespace ui::windows {

namespace {

std::string hex(std::uint32_t value) {
  char text[16];
  // Always "0x" and eight hex digits, 11 characters with the terminator, well within the 16-byte
  // buffer: 5 gives 0x00000005.
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string who(const WindowDescription& window, const ControlDescription& control) {
  // Any record with an empty name is described as the window unit.
  std::string name = control.name.empty() ? "the window unit" : "'" + control.name + "'";
  return "window " + hex(window.window_id) + ", " + name + " (" + hex(control.id) + ")";
}

bool is_container(const Block& block) {
  return std::holds_alternative<GroupBoxBlock>(block) || std::holds_alternative<PageControlBlock>(block);
}

void check_texts(const WindowDescription& window, const ControlDescription& control,
                 std::vector<std::string>& problems) {
  std::vector<std::string> texts = texts_of(control.block);
  // The name is checked along with the block's texts, so a name GBK cannot hold is reported like a
  // caption.
  texts.push_back(control.name);
  for (const auto& text : texts) {
    if (!rt::utf8_to_gbk(text)) {
      problems.push_back(who(window, control) + ": the text \"" + text + "\" cannot be stored as GBK");
    }
  }
}

void check_events(const WindowDescription& window, const ControlDescription& control,
                  std::vector<std::string>& problems) {
  for (const auto& binding : control.events) {
    // These are the same handler names that to_template would throw on; here each one gives its
    // own line.
    if (!handlers::routine_offset(binding.handler)) {
      problems.push_back(who(window, control) + ": event " + std::to_string(binding.event) +
                         " names the unknown handler '" + binding.handler + "'");
    }
  }
}

// The area a control may occupy, in its container's coordinates: the window's
// client area, a group box, or (for a page) the whole page control.
bool inside(const Place& place, std::int32_t width, std::int32_t height, bool clipped) {
  // Negative positions or sizes are never inside. A clipped control needs only its top-left corner
  // inside, since the container cuts off the rest; any other control must fit whole. The sums use
  // 64 bits so left plus width cannot overflow: 266 + 80 = 346 fits a 346-wide container, while
  // 267 + 80 does not.
  if (place.left < 0 || place.top < 0 || place.width < 0 || place.height < 0) return false;
  if (clipped) return place.left < width && place.top < height;
  return static_cast<std::int64_t>(place.left) + place.width <= width &&
         static_cast<std::int64_t>(place.top) + place.height <= height;
}

}  // namespace

std::vector<std::string> check_window(const WindowDescription& window) {
  std::vector<std::string> problems;
  // Without a window unit first there is no client area to measure against, so all other checks of
  // the window are skipped.
  if (window.controls.empty() || !std::holds_alternative<WindowBlock>(window.controls.front().block)) {
    problems.push_back("window " + hex(window.window_id) + ": the first record is not the window unit");
    return problems;
  }

  // The client area is the window unit's own width and height.
  const Place& client = window.controls.front().place;
  std::set<std::uint32_t> ids;
  // Pointers into window.controls, valid only while the window is unchanged; because operator[]
  // overwrites, a duplicated id maps to its latest record.
  std::map<std::uint32_t, const ControlDescription*> earlier;  // by id, for parents
  bool first = true;
  for (const auto& control : window.controls) {
    if (!ids.insert(control.id).second) {
      problems.push_back(who(window, control) + ": the id is used twice in this window");
    }
    check_events(window, control, problems);
    check_texts(window, control, problems);

    // The window unit has no parent, page or container, so only the id, event and text checks
    // apply to it.
    if (first) {
      first = false;
      earlier[control.id] = &control;
      continue;
    }
    if (std::holds_alternative<WindowBlock>(control.block)) {
      problems.push_back(who(window, control) + ": only the first record may be the window unit");
    }

    std::int32_t width = client.width, height = client.height;
    // A parent must appear earlier in the list; one that comes later is reported as missing.
    if (control.parent != 0) {
      const auto found = earlier.find(control.parent);
      if (found == earlier.end()) {
        problems.push_back(who(window, control) + ": the parent " + hex(control.parent) +
                           " is not a control created before it");
        // A control with a bad parent is still recorded so its own children are checked against
        // it, but its rectangle is skipped, having no known container.
        earlier[control.id] = &control;
        continue;
      }
      const ControlDescription& parent = *found->second;
      if (!is_container(parent.block)) {
        problems.push_back(who(window, control) + ": the parent '" + parent.name + "' is a " +
                           type_name_of(parent.block) + ", not a GroupBox or PageControl");
        earlier[control.id] = &control;
        continue;
      }
      // Pages are numbered from 1 to the page count; a child of a group box must leave page at 0.
      if (const auto* pages = std::get_if<PageControlBlock>(&parent.block)) {
        if (control.page < 1 || control.page > static_cast<int>(pages->pages.size())) {
          problems.push_back(who(window, control) + ": page " + std::to_string(control.page) +
                             " of '" + parent.name + "' does not exist");
        }
      } else if (control.page != 0) {
        problems.push_back(who(window, control) + ": a page is given but the parent is a group box");
      }
      // A child is measured against its parent's width and height, not against the client area.
      width = parent.place.width;
      height = parent.place.height;
    } else if (control.page != 0) {
      problems.push_back(who(window, control) + ": a page is given but the control lies on the window");
    }

    if (!std::holds_alternative<TimerBlock>(control.block) &&
        !inside(control.place, width, height, control.clipped_by_container)) {
      const Place& p = control.place;
      problems.push_back(who(window, control) + ": the rectangle (" + std::to_string(p.left) + ", " +
                         std::to_string(p.top) + ", " + std::to_string(p.width) + " x " +
                         std::to_string(p.height) + ") is not inside its container's " +
                         std::to_string(width) + " x " + std::to_string(height));
    }
    earlier[control.id] = &control;
  }
  return problems;
}

// A repeated window id is reported, but that window is still checked in full; the problems keep
// the windows' order.
std::vector<std::string> check_windows(std::span<const WindowDescription> windows) {
  std::vector<std::string> problems;
  std::set<std::uint32_t> window_ids;
  for (const auto& window : windows) {
    if (!window_ids.insert(window.window_id).second) {
      problems.push_back("window " + hex(window.window_id) + ": the window id is used twice");
    }
    auto more = check_window(window);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  return problems;
}

}  // namespace ui::windows
