// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/desktop_e2e/looks.h"

#include <sys/stat.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

// A channel may be off by this much before the pixel counts as different
// (anti-aliased glyph edges move by a few steps between font library builds).
constexpr int kChannelTolerance = 48;
// At most this share of a window's pixels (per mille) may differ.
constexpr long kBudgetPerMille = 1;

// Gives the screenshot folder set by the build, creating it first; mkdir's result is not checked,
// so a folder that is already there is simply reused.
std::string screenshot_folder() {
  const std::string folder = SCREENSHOT_OUTPUT_FOLDER;
  mkdir(folder.c_str(), 0755);
  return folder;
}

// Update mode is on only when the variable is exactly "1"; unset, empty or any other text such as
// "true" leaves it off.
bool updating_references() {
  const char* update = std::getenv("TRAINER_UPDATE_REFERENCES");
  return update != nullptr && std::string(update) == "1";
}

// Converting to RGB32 makes every pixel one 32-bit QRgb whatever format the PNG was stored in, so
// compare_pictures can read scan lines as QRgb arrays. A file that cannot be read stays a null
// image for the caller to test.
QImage load(const std::string& path) {
  QImage image(QString::fromStdString(path));
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Checks differing/total <= 1 per mille without dividing. Of 200000 pixels, 200 may differ
// (200*1000 <= 200000), 201 may not. When same_size is false the check fails at once, although
// differing and total are both 0 then.
bool Difference::within_budget() const { return same_size && differing * 1000 <= total * kBudgetPerMille; }

Difference compare_pictures(const std::string& actual_path, const std::string& reference_path,
                            const Region& ignored, const Region& only) {
  Difference d;
  const QImage actual = load(actual_path);
  const QImage reference = load(reference_path);
  // A missing file or a size mismatch returns with same_size false, which callers report as a size
  // problem rather than as a pixel count.
  if (actual.isNull() || reference.isNull() || actual.size() != reference.size()) return d;
  d.same_size = true;
  const bool part = only.width > 0;
  // With `only`, total is that part's area, e.g. 146*24 = 3504 for the status line; otherwise it
  // is the whole picture, ignored region included.
  d.total = part ? static_cast<long>(only.width) * only.height : static_cast<long>(actual.width()) * actual.height();
  for (int y = 0; y < actual.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    const QRgb* r = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < actual.width(); ++x) {
      // Skipped pixels never add to differing, but in a whole-window comparison they still count
      // in total, so an ignored region loosens the budget slightly.
      if (ignored.contains(x, y) || (part && !only.contains(x, y))) continue;
      // A pixel's difference is its largest channel difference: (100,100,100) against (130,160,90)
      // gives 60, which is above 48, so that pixel counts.
      const int diff = std::max({std::abs(qRed(a[x]) - qRed(r[x])), std::abs(qGreen(a[x]) - qGreen(r[x])),
                                 std::abs(qBlue(a[x]) - qBlue(r[x]))});
      // worst covers every compared pixel, those within tolerance too, so worst == 0 means the
      // compared pixels are identical.
      d.worst = std::max(d.worst, diff);
      if (diff > kChannelTolerance) ++d.differing;
    }
  }
  return d;
}

namespace {

// Screenshots `window` until it matches the reference (or a part of it), or
// a deadline passes; empty on a match, else what differed.
std::string wait_for_match(Desktop& desktop, const Window& window, const std::string& actual,
                           const std::string& reference, const Region& ignored, const Region& only) {
  Difference last;
  // last keeps the final comparison for the message. A failed screenshot leaves it unchanged, so
  // if no screenshot ever succeeds, the size message is given.
  const bool matched = wait_until([&] {
    if (!desktop.screenshot(window, actual)) return false;
    last = compare_pictures(actual, reference, ignored, only);
    return last.within_budget();
  });
  if (matched) return "";
  std::ostringstream out;
  if (!last.same_size) {
    out << "the screenshot " << actual << " and the reference " << reference
        << " differ in size (or one could not be read)";
  } else {
    out << last.differing << " of " << last.total << " pixels differ by more than " << kChannelTolerance
        << " (largest difference " << last.worst << "); screenshot: " << actual << ", reference: " << reference;
  }
  return out.str();
}

}  // namespace

std::string check_look(Desktop& desktop, const Window& window, const std::string& name, const Region& ignored) {
  const std::string actual = screenshot_folder() + "/" + name + ".png";
  const std::string reference = std::string(REFERENCE_FOLDER) + "/" + name + ".png";
  desktop.park_pointer();
  if (updating_references()) {
    // Store the window once two screenshots in a row are alike.
    const std::string previous = screenshot_folder() + "/" + name + ".previous.png";
    // The first shot is taken before waiting. Each round compares a fresh shot with the one before
    // and, on any difference, takes a new previous shot. Only two shots in a row with worst 0
    // count as settled; the check has no tolerance and ignores nothing.
    desktop.screenshot(window, previous);
    const bool settled = wait_until([&] {
      if (!desktop.screenshot(window, actual)) return false;
      const Difference d = compare_pictures(actual, previous);
      if (d.same_size && d.worst == 0) return true;
      desktop.screenshot(window, previous);
      return false;
    });
    if (!settled) return "the window kept changing; nothing stored for " + name;
    const std::string copy = "cp '" + actual + "' '" + reference + "'";
    // Storing goes through the shell's cp, and any nonzero exit status is reported as not stored.
    return std::system(copy.c_str()) == 0 ? "" : "could not store " + reference;
  }
  // An empty `only` (width 0) compares the whole window.
  return wait_for_match(desktop, window, actual, reference, ignored, {});
}

std::string check_part_look(Desktop& desktop, const Window& window, const std::string& name, const Region& part) {
  // The ".part" suffix keeps this screenshot from overwriting the whole-window one of the same
  // name. The reference is the whole picture, so the sizes must still match, and only `part` of
  // both is compared.
  const std::string actual = screenshot_folder() + "/" + name + ".part.png";
  const std::string reference = std::string(REFERENCE_FOLDER) + "/" + name + ".png";
  desktop.park_pointer();
  return wait_for_match(desktop, window, actual, reference, {}, part);
}

long pixels_like(Desktop& desktop, const Window& window, int x, int y, int width, int height, int r, int g, int b) {
  const std::string path = screenshot_folder() + "/region.png";
  // Gives -1 on a failed screenshot, which makes both "> 20" and "== 0" tests in the fixture
  // false.
  if (!desktop.screenshot(window, path)) return -1;
  const QImage image = load(path);
  long count = 0;
  // Both loops stop at the image's edge, so only the part of a region inside the picture is
  // counted; an unreadable image has height 0 and counts 0.
  for (int py = y; py < y + height && py < image.height(); ++py) {
    for (int px = x; px < x + width && px < image.width(); ++px) {
      const QRgb c = image.pixel(px, py);
      // Uses its own tolerance of 60 per channel: kGreenText (0,128,0) matches (40,170,30) but not
      // (0,200,0).
      if (std::abs(qRed(c) - r) <= 60 && std::abs(qGreen(c) - g) <= 60 && std::abs(qBlue(c) - b) <= 60) ++count;
    }
  }
  return count;
}

}  // namespace desktop
