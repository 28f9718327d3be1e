// SPDX-License-Identifier: GPL-3.0-or-later
// The edit box's input rules: which typed characters each input style takes,
// the length limit, and the clean-up of number boxes when they lose the focus.
#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "runtime/controls/edit_box_widget.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::EditBoxWidget;

// Input style numbers for set_input_style. 6 is the same short style the property table reports
// for kShortInteger; style 2 is used on its own at the end.
constexpr std::int32_t kNormal = 0, kDecimal = 4, kByte = 5, kShort = 6, kInteger = 7;

class EditBoxTest : public WidgetTest {
 protected:
  // The second line edit gives leave() a place to move the focus. The window is shown before any
  // box is made, so setFocus can take effect.
  void SetUp() override {
    WidgetTest::SetUp();
    other = new QLineEdit(window.get());
    other->setGeometry(10, 60, 80, 20);
    show_window();
  }

  // Each box gets focus, and pending events are processed before the box is returned, so the key
  // clicks that follow reach this box. The tests delete each box before making the next one.
  EditBoxWidget* make_box(std::int32_t style, std::int32_t limit) {
    auto* box = new EditBoxWidget(window.get());
    box->setGeometry(10, 10, 80, 20);
    box->set_input_style(style);
    box->set_length_limit(limit);
    box->show();
    box->setFocus();
    QCoreApplication::processEvents();
    return box;
  }

  // Typing goes key by key through the box's key handling.
  static void type(EditBoxWidget* box, const QString& keys) {
    // toLatin1 keeps only Latin-1 characters; every typed string in these tests is ASCII.
    for (QChar c : keys) QTest::keyClick(box, c.toLatin1());
  }

  // Pasting goes through the clipboard and Ctrl+V, so the text passes through the box's own key
  // handling rather than being inserted directly.
  static void paste(EditBoxWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }

  // Losing the focus is what triggers the clean-up of number boxes, so the focus must actually
  // move away.
  void leave(EditBoxWidget* box) {
    other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(box->hasFocus());
  }

  QLineEdit* other = nullptr;
};

struct InputCase {
  const char* what;
  std::int32_t style;
  std::int32_t limit;
  const char* typed;
  const char* pasted;
  const char* shown;        // after typing and pasting
  const char* after_leave;  // once the box has lost the focus
};

// For example, "12a-3" in a short box drops the letter and shows "12-3"; leaving keeps only the
// leading number, 12. In a byte box a typed minus is refused but a pasted "-5" stays until
// leaving, when it clamps to 0. A limit of 0 sets no practical cap, so 40000 fits and clamps to
// 32767.
TEST_F(EditBoxTest, FiltersTypedCharactersAndCleansNumbersUpOnLeaving) {
  const InputCase cases[] = {
      {"a letter is refused, the minus is not; the leading number stays", kShort, 4, "12a-3", "", "12-3", "12"},
      {"no minus in a byte box; a pasted one is kept and clamps to 0", kByte, 2, "-", "-5", "-5", "0"},
      {"zero shows as 0", kShort, 4, "0", "", "0", "0"},
      {"leading zeros go", kInteger, 8, "-007", "", "-007", "-7"},
      {"an empty box stays empty: it holds no number", kShort, 4, "", "", "", ""},
      {"an integer box keeps five nines", kInteger, 8, "99999", "", "99999", "99999"},
      {"a ninth digit cannot be typed into an eight-character box", kInteger, 8, "123456789", "", "12345678",
       "12345678"},
      {"style 7 takes 1, 2, minus, 3 and drops a letter; a pasted letter stays", kInteger, 0, "12-3x", "x",
       "12-3x", "12"},
      {"a short number is clamped to its range", kShort, 0, "40000", "", "40000", "32767"},
      {"and at its lower end", kShort, 0, "-40000", "", "-40000", "-32768"},
      {"a byte number is clamped to 255", kByte, 3, "300", "", "300", "255"},
      {"a byte box without digits shows the 0 it holds", kByte, 0, "", "abc", "abc", "0"},
      {"decimal styles take the point", kDecimal, 0, "-1.5a", "", "-1.5", "-1.5"},
      {"a normal box takes anything and keeps it", kNormal, 0, "ab-1", "", "ab-1", "ab-1"},
      {"pasting is cut to the limit", kShort, 4, "", "123456", "1234", "1234"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditBoxWidget* box = make_box(c.style, c.limit);
    type(box, QString::fromLatin1(c.typed));
    // An empty pasted string means the case pastes nothing.
    if (*c.pasted != '\0') paste(box, QString::fromLatin1(c.pasted));
    EXPECT_EQ(box->text().toStdString(), c.shown);
    leave(box);
    EXPECT_EQ(box->text().toStdString(), c.after_leave);
    delete box;
  }
}

TEST_F(EditBoxTest, ControlCharactersAlwaysPass) {
  EditBoxWidget* box = make_box(kByte, 0);
  // Backspace gets through even a byte box's digit filter.
  type(box, "123");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "12");
}

// The editing keys as X11 delivers them: Backspace and Delete carry the
// control characters 0x08 and 0x7F as their text, the caret keys none.
void press(QWidget* box, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Sends the press and the release with the exact text given, so the box sees the control
  // character that the key would carry.
  QTest::sendKeyEvent(QTest::Press, box, key, text, modifiers);
  QTest::sendKeyEvent(QTest::Release, box, key, text, modifiers);
}
void press_delete(QWidget* box) { press(box, Qt::Key_Delete, QString(QChar(0x7F))); }
void press_backspace(QWidget* box) { press(box, Qt::Key_Backspace, QString(QChar(0x08))); }
// Ctrl shortcuts carry their control character: 0x01 for A, 0x03 for C, 0x18 for X and 0x16 for V.
void press_shortcut(QWidget* box, Qt::Key key, char16_t control_character) {
  press(box, key, QString(QChar(control_character)), Qt::ControlModifier);
}

struct EditingCase {
  const char* what;
  std::function<void(EditBoxWidget*)> keys;
  const char* shown;
  const char* clipboard;  // nullptr: not looked at
};

// Every editing key works alike in each input style the trainer's boxes use
// (byte, short and integer numbers), starting from "1234" with the caret at
// its end.
TEST_F(EditBoxTest, EditingKeysWorkInEveryNumberStyle) {
  const EditingCase cases[] = {
      {"Delete after Home removes the first digit", [](auto* b) { press(b, Qt::Key_Home); press_delete(b); }, "234",
       nullptr},
      {"Backspace removes the last digit", [](auto* b) { press_backspace(b); }, "123", nullptr},
      {"Left then Delete removes the last digit", [](auto* b) { press(b, Qt::Key_Left); press_delete(b); }, "123",
       nullptr},
      {"Home, Right, Delete removes the second digit",
       [](auto* b) { press(b, Qt::Key_Home); press(b, Qt::Key_Right); press_delete(b); }, "134", nullptr},
      {"End after Home puts the caret back at the end",
       [](auto* b) { press(b, Qt::Key_Home); press(b, Qt::Key_End); press_backspace(b); }, "123", nullptr},
      {"a selection made with Shift+Home goes with Delete",
       [](auto* b) { press(b, Qt::Key_Left); press(b, Qt::Key_Home, {}, Qt::ShiftModifier); press_delete(b); }, "4",
       nullptr},
      {"select all, then Delete empties the box",
       [](auto* b) { press_shortcut(b, Qt::Key_A, 0x01); press_delete(b); }, "", nullptr},
      {"select all, then a digit replaces the text",
       [](auto* b) { press_shortcut(b, Qt::Key_A, 0x01); QTest::keyClick(b, '7'); }, "7", nullptr},
      {"copy keeps the text", [](auto* b) { press_shortcut(b, Qt::Key_A, 0x01); press_shortcut(b, Qt::Key_C, 0x03); },
       "1234", "1234"},
      {"cut empties the box into the clipboard",
       [](auto* b) { press_shortcut(b, Qt::Key_A, 0x01); press_shortcut(b, Qt::Key_X, 0x18); }, "", "1234"},
      {"paste at the caret",
       [](auto* b) {
         QApplication::clipboard()->setText("5");
         press(b, Qt::Key_Home);
         press_shortcut(b, Qt::Key_V, 0x16);
       },
       "51234", nullptr},
  };
  // The same eleven cases run in each of the three number styles with a limit of 8. The clipboard
  // is reset to other text before each case, so the copy and cut cases can tell that the clipboard
  // changed.
  for (const std::int32_t style : {kByte, kShort, kInteger}) {
    for (const EditingCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", style " + std::to_string(style));
      EditBoxWidget* box = make_box(style, 8);
      type(box, "1234");
      QApplication::clipboard()->setText("clipboard before");
      c.keys(box);
      EXPECT_EQ(box->text().toStdString(), c.shown);
      if (c.clipboard != nullptr) {
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
      }
      delete box;
    }
  }
}

TEST_F(EditBoxTest, TextFromTheProgramIsNeitherFilteredNorCut) {
  EditBoxWidget* box = make_box(kShort, 4);
  // set_content bypasses both the character filter and the length limit, so a letter and six
  // characters against a limit of 4 all stay.
  box->set_content("12345x");
  EXPECT_EQ(box->text(), "12345x");
  // The limit still holds for typing: nothing more goes in...
  QTest::keyClick(box, Qt::Key_End);
  type(box, "6");
  EXPECT_EQ(box->text(), "12345x");
  // ...and once the user has shortened the text, only up to the limit.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "123");
  type(box, "45");
  // After three backspaces leave "123", typing "45" accepts only the "4" before the limit of 4 is
  // reached.
  EXPECT_EQ(box->text(), "1234");
}

TEST_F(EditBoxTest, CleaningUpKeepsTheCaretWhereItWas) {
  EditBoxWidget* box = make_box(kShort, 0);
  // "00012" becomes "12" on leaving; the caret was at 2 and stays at 2 rather than moving to the
  // end.
  type(box, "00012");
  box->setCursorPosition(2);
  leave(box);
  EXPECT_EQ(box->text(), "12");
  EXPECT_EQ(box->cursorPosition(), 2);
}

TEST_F(EditBoxTest, AnUnchangedNumberIsLeftAlone) {
  EditBoxWidget* box = make_box(kShort, 0);
  type(box, "-42");
  box->setCursorPosition(1);
  // With the modified flag cleared, leaving skips the clean-up: the text and the caret at 1 both
  // stay as they were.
  box->setModified(false);
  leave(box);
  EXPECT_EQ(box->text(), "-42");
  EXPECT_EQ(box->cursorPosition(), 1);
}

// A limit of -3 is stored as 0, and six typed letters all go in.
TEST_F(EditBoxTest, ANegativeLimitMeansThePlatformDefault) {
  EditBoxWidget* box = make_box(kNormal, -3);
  EXPECT_EQ(box->length_limit(), 0);
  type(box, "abcdef");
  EXPECT_EQ(box->text(), "abcdef");
}

TEST(EditBoxInputStyle, PasswordStyleHidesTheCharacters) {
  // This test has no fixture, so it creates the application itself before making a widget. Style 2
  // switches to password echo, and style 0 switches back to normal echo.
  ensure_app();
  EditBoxWidget box;
  box.set_input_style(2);
  EXPECT_EQ(box.echoMode(), QLineEdit::Password);
  box.set_input_style(0);
  EXPECT_EQ(box.echoMode(), QLineEdit::Normal);
}

}  // namespace
}  // namespace controls_test
