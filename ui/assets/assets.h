// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trainer's pictures, icon and sound clips, each a whole file as it is
// stored: 24-bit BMP pictures, one icon file with a 50x50 and a 32x32
// 256-colour image, and RIFF/WAVE clips. The bytes are constant data of the
// program; the spans point into it and stay valid for the whole run.

#include <cstdint>
#include <span>

namespace ui::assets {

using Bytes = std::span<const std::uint8_t>;

// The three images a picture button stores, in the order it stores them.
enum class ButtonLook { normal, hover, pressed };

// The launcher's picture buttons, numbered as on the start window.
inline constexpr int enter_trainer_button = 1;
inline constexpr int about_button = 2;
inline constexpr int author_page_button = 3;
inline constexpr int forum_button = 4;

// Window backgrounds.
Bytes start_picture();         // 638 x 467, the title art with the menu column
Bytes main_picture();          // 429 x 404, the ink-wash landscape with the title
Bytes instructions_picture();  // 600 x 283, the usage notes
Bytes about_picture();         // 360 x 220, version and credits

// 119 x 28 images of launcher button 1 to 4 (above); any other number or
// look gives an empty span.
Bytes launcher_button(int button, ButtonLook look);

// 40 x 40 images of the instructions window's close button.
Bytes close_button(ButtonLook look);

// The icon of the windows, the tray and the program file.
Bytes trainer_icon();

// Feedback clips.
Bytes clip_window_open();  // a window opens (also the "使用说明" button)
Bytes clip_write();        // values written, locked, experience or money written
Bytes clip_read();         // values read or filled to the maximum
Bytes clip_box();          // a lock box becomes ticked (Microsoft ADPCM)
Bytes clip_restore();      // the main window comes back from the tray (also "最小化")
Bytes clip_switch_on();    // an encounter switch turns on
Bytes clip_switch_off();   // an encounter switch turns off
Bytes clip_battle_end();   // the battle is ended by its hot key

}  // namespace ui::assets
