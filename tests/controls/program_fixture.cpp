// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/controls/program_fixture.h"

#include <QCoreApplication>
#include <QRect>

#include "runtime/controls/control_types.h"
#include "runtime/format/blocks/window_block.h"
#include "runtime/host/runtime.h"
#include "runtime/host/window_unit.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {

// Starts the runtime on small built programs for control tests. control_libraries supplies four
// libraries of unit types. ProgramTest keeps handlers that log every call into `calls`, then fills
// a FakeProgram from a segment or window templates and adds those handlers and the libraries. load
// then loads a window by id, so a start call must come first. The template helpers build records
// for a window and its controls, and SetUp and TearDown reset the shared runtime so no test sees
// another's windows.
std::vector<const rt::Library*> control_libraries() {
  // The function-local static is built once on first call and never changed, so the pointers
  // handed out stay valid for the whole run.
  static const std::vector<rt::Library> libraries = [] {
    std::vector<rt::Library> l(4);
    l[0].name = "controls";
    // The window unit type comes first in the first library, ahead of that library's other control
    // types.
    l[0].unit_types = {rt::window_unit_type()};
    for (auto& t : rt::library1_types()) l[0].unit_types.push_back(t);
    l[1].name = "translabel";
    l[1].unit_types = rt::library2_types();
    l[2].name = "pagecontrol";
    l[2].unit_types = rt::library3_types();
    l[3].name = "superbtn";
    l[3].unit_types = rt::library4_types();
    return l;
  }();
  std::vector<const rt::Library*> out;
  for (const auto& l : libraries) out.push_back(&l);
  return out;
}

void ProgramTest::SetUp() {
  ensure_app();
  rt::Runtime::instance().reset();
}

void ProgramTest::TearDown() {
  rt::Runtime::instance().reset();
  // Deletes objects whose deleteLater is still pending, so they are gone before the next test
  // starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::uint32_t ProgramTest::handler(const std::string& name, std::function<std::optional<std::int64_t>()> answer) {
  // The lambda captures name and answer by value because it outlives this call. It logs the call
  // before running answer, so answer can already see its own call in `calls`.
  handlers.push_back({name, [this, name, answer](rt::HandlerArgs args) -> std::optional<std::int64_t> {
                        calls.push_back({name, {args.begin(), args.end()}});
                        return answer ? answer() : std::nullopt;
                      }});
  // The id is the entry's index: the first handler gets 0, the second 1.
  return static_cast<std::uint32_t>(handlers.size() - 1);
}

void ProgramTest::start_with_table(std::span<const std::uint8_t> segment, std::vector<rt::HandlerEntry> table) {
  // This replaces every handler added through handler(), so ids it returned no longer name those
  // entries.
  handlers = std::move(table);
  start(segment);
}

void ProgramTest::start(std::span<const std::uint8_t> segment) {
  // Clearing first leaves only one source, a segment or templates, in the program.
  program_ = {};
  program_.segment.assign(segment.begin(), segment.end());
  start_program();
}

void ProgramTest::start(const std::vector<rt::format::WindowTemplate>& windows) {
  program_ = {};
  program_.windows = windows;
  start_program();
}

void ProgramTest::start_program() {
  // The vector is copied here, so handlers added after starting are not seen by the runtime.
  program_.handlers = handlers;
  program_.libraries = control_libraries();
  test_support::start_runtime(program_.build());
}

rt::Window& ProgramTest::load(std::uint32_t window_id) {
  rt::Runtime& runtime = rt::Runtime::instance();
  EXPECT_TRUE(runtime.load_window(window_id));
  rt::Window* window = runtime.loaded_window(window_id);
  // EXPECT_TRUE only records a failure, and no reference can be returned to a null window, so the
  // test stops here.
  if (window == nullptr) throw std::runtime_error("window not loaded");
  // Events queued while the window loads are handled before the caller inspects it.
  QCoreApplication::processEvents();
  return *window;
}

rt::format::ControlRecord window_record(int width, int height) {
  rt::format::WindowBlock block;
  block.start_position = rt::format::StartPosition::kAsStored;
  block.title = "controls";
  rt::format::ControlRecord r;
  r.id = kWindowUnitId;
  r.unit_type = 0x00010001;
  r.left = 40;
  r.top = 40;
  r.width = width;
  r.height = height;
  r.type_block = rt::format::write_window_block(block);
  return r;
}

rt::format::ControlRecord control_record(std::uint32_t id, std::uint32_t type, std::vector<std::uint8_t> block,
                                         QRect place, std::uint32_t parent) {
  rt::format::ControlRecord r;
  r.id = id;
  r.unit_type = type;
  // Only the id's low 16 bits go into the name, so 0x16000020 becomes "control32".
  r.name = "control" + std::to_string(id & 0xFFFF);
  r.left = place.x();
  r.top = place.y();
  r.width = place.width();
  r.height = place.height();
  r.parent = parent;
  r.type_block = std::move(block);
  return r;
}

rt::format::WindowTemplate window_of(std::vector<rt::format::ControlRecord> controls) {
  rt::format::WindowTemplate t;
  t.window_id = kWindowId;
  t.class_value = 0x19000102;
  // The window's own record always comes first, followed by the controls in the order given.
  t.records.push_back(window_record());
  for (auto& c : controls) t.records.push_back(std::move(c));
  return t;
}

}  // namespace controls_test
