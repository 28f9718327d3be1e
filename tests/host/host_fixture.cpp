// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/host/host_fixture.h"

#include <cstdlib>

#include <QApplication>

#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"

namespace host_test {
namespace {

// Fatal errors in these tests are echoed instead of shown. The death tests
// compare the whole echoed text, so nothing else may be written before it:
// without a session's runtime folder the toolkit warns at its start, so the
// tests get a private one as any desktop session has.
const bool kConfigured = [] {
  setenv("TRAINER_ERROR_BOX_ECHO", "1", 1);
  // Overwrite flag 0 keeps a platform already chosen in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (getenv("XDG_RUNTIME_DIR") == nullptr) {
    static char runtime_folder[] = "/tmp/host-tests-XXXXXX";
    // mkdtemp creates the folder under a fresh name; if it fails the variable stays unset.
    if (mkdtemp(runtime_folder) != nullptr) setenv("XDG_RUNTIME_DIR", runtime_folder, 1);
  }
  return true;
}();

rt::UnitType probe_type(std::uint32_t code, std::uint32_t flags, const char* name) {
  rt::UnitType type;
  type.code = code;
  type.chinese_name = name;
  type.english_name = name;
  type.flags = flags;
  type.properties = rt::common_properties();
  type.properties.push_back({"Text", rt::type_code::kText});
  // The unit gets the type registered with the runtime, looked up by code, because this local type
  // is returned by value and is gone by then.
  type.create = [code](const rt::UnitCreation& creation) -> std::unique_ptr<rt::Unit> {
    const rt::UnitType* registered = creation.window.runtime().unit_types().find(code);
    return std::make_unique<ProbeUnit>(creation, *registered);
  };
  return type;
}

}  // namespace

void ensure_app() {
  // Naming kConfigured keeps the variable referenced; its environment setup has already run when
  // this file's statics were made.
  static_cast<void>(kConfigured);
  // Death tests start a fresh process rather than forking one that runs Qt.
  // Set here, not while statics are made: the flag itself may not exist yet then.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (QApplication::instance() == nullptr) {
    // Static, because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "host_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Closing the last window must not quit the app, because the runtime posts the quit itself.
    QApplication::setQuitOnLastWindowClosed(false);
  }
}

ProbeUnit::ProbeUnit(const rt::UnitCreation& creation, const rt::UnitType& type)
    : rt::Unit(creation.window, creation.record, type) {
  // The container owns the widget, so the QPointer turns null if the container deletes it first.
  widget_ = new QWidget(creation.container);
  const auto& r = creation.record;
  widget_->setGeometry(r.left, r.top, r.width, r.height);
  widget_->setVisible((r.flags & rt::format::kFlagVisible) != 0);
  // This raise comes while the window is still being created; the loading tests show it reaches no
  // handler.
  if (r.tag == "noisy") raise_event(0);
}

QWidget* ProbeUnit::container_for(std::uint32_t) const {
  // Only box probes give their children a container.
  return type().code == kBoxProbeType ? widget_.data() : nullptr;
}

void ProbeUnit::finish_creation() {
  if (get_property(4).as_text() == "noisy") raise_event(0);
}

const rt::Library& test_library() {
  static const rt::Library library = [] {
    rt::Library l;
    l.name = "test";
    l.unit_types = {rt::window_unit_type(), probe_type(kProbeType, rt::kTypeRaisesEvents, "Probe"),
                    probe_type(kMuteProbeType, 0, "MuteProbe"),
                    probe_type(kBoxProbeType, rt::kTypeRaisesEventsAlt, "BoxProbe")};
    // Each library notification goes into the log as "library <request>".
    l.notify = [](int request) { log().push_back("library " + std::to_string(request)); };
    return l;
  }();
  return library;
}

std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

std::string joined_log() {
  std::string out;
  // Entries are joined by commas without a trailing one: {"a","b"} gives "a,b".
  for (const std::string& e : log()) out += (out.empty() ? "" : ",") + e;
  return out;
}

rt::format::WindowBlock plain_window_block() {
  rt::format::WindowBlock block;
  block.start_position = rt::format::StartPosition::kAsStored;
  block.title = "test window";
  return block;
}

rt::format::ControlRecord window_record(std::uint32_t id, const rt::format::WindowBlock& block,
                                        std::vector<rt::format::EventBinding> events) {
  rt::format::ControlRecord r;
  r.id = id;
  r.unit_type = rt::kWindowUnitType;
  r.left = 100;
  r.top = 80;
  r.width = 320;
  r.height = 200;
  r.events = std::move(events);
  r.type_block = rt::format::write_window_block(block);
  return r;
}

rt::format::ControlRecord probe_record(std::uint32_t id, std::vector<rt::format::EventBinding> events,
                                       std::uint32_t type, std::uint32_t parent) {
  rt::format::ControlRecord r;
  r.id = id;
  r.unit_type = type;
  // The name uses the low 16 bits of the id: 0x16000001 gives "probe1".
  r.name = "probe" + std::to_string(id & 0xFFFF);
  r.left = 10;
  r.top = 10;
  r.width = 50;
  r.height = 20;
  r.parent = parent;
  r.events = std::move(events);
  return r;
}

rt::format::WindowTemplate window_template(std::uint32_t window_id, std::vector<rt::format::ControlRecord> records) {
  rt::format::WindowTemplate t;
  t.window_id = window_id;
  // The class value is 0x19 over the low 24 bits of the id: 0x52010001 gives 0x19010001.
  t.class_value = 0x19000000 | (window_id & 0xFFFFFF);
  t.records = std::move(records);
  return t;
}

std::uint32_t TestProgram::logging_handler(const std::string& name, std::optional<std::int64_t> result) {
  // Name and result are captured by value because the routine outlives this call. Arguments 7, -1,
  // 9 log as "probe 7 -1 9".
  return handler(name, [name, result](rt::HandlerArgs args) -> std::optional<std::int64_t> {
    std::string entry = name;
    for (std::int32_t a : args) entry += " " + std::to_string(a);
    log().push_back(entry);
    return result;
  });
}

void start(TestProgram& program) { test_support::start_runtime(program.build()); }

void HostTest::SetUp() {
  ensure_app();
  log().clear();
  rt::Runtime::instance().reset();
}

void HostTest::TearDown() {
  // The reset may leave windows waiting for deferred deletion; settle frees them before the next
  // test.
  rt::Runtime::instance().reset();
  settle();
}

// Only deferred deletions are delivered; timers and other posted events stay queued.
void HostTest::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace host_test
