// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/assets/assets.h"

#include <array>

// The data symbols come from the generated trainer_assets_data.cpp
// (trainer_embed_files): each file lies between trainer_asset_<name> and
// trainer_asset_<name>_end.
#define TRAINER_ASSET(name)                                      \
    extern "C" const std::uint8_t trainer_asset_##name[];        \
    extern "C" const std::uint8_t trainer_asset_##name##_end[];  \
    namespace {                                                  \
    ui::assets::Bytes name##_bytes() {                           \
        return {trainer_asset_##name, trainer_asset_##name##_end}; \
    }                                                            \
    }

// Each use declares the linked start and end symbols and a file-local name_bytes() function. That
// function returns a span from start to end, so its size is end minus start.
TRAINER_ASSET(start_picture)
TRAINER_ASSET(main_picture)
TRAINER_ASSET(instructions_picture)
TRAINER_ASSET(about_picture)
TRAINER_ASSET(launcher_enter_normal)
TRAINER_ASSET(launcher_enter_hover)
TRAINER_ASSET(launcher_enter_pressed)
TRAINER_ASSET(launcher_about_normal)
TRAINER_ASSET(launcher_about_hover)
TRAINER_ASSET(launcher_about_pressed)
TRAINER_ASSET(launcher_author_page_normal)
TRAINER_ASSET(launcher_author_page_hover)
TRAINER_ASSET(launcher_author_page_pressed)
TRAINER_ASSET(launcher_forum_normal)
TRAINER_ASSET(launcher_forum_hover)
TRAINER_ASSET(launcher_forum_pressed)
TRAINER_ASSET(close_normal)
TRAINER_ASSET(close_hover)
TRAINER_ASSET(close_pressed)
TRAINER_ASSET(trainer_icon)
TRAINER_ASSET(clip_window_open)
TRAINER_ASSET(clip_write)
TRAINER_ASSET(clip_read)
TRAINER_ASSET(clip_box)
TRAINER_ASSET(clip_restore)
TRAINER_ASSET(clip_switch_on)
TRAINER_ASSET(clip_switch_off)
TRAINER_ASSET(clip_battle_end)

namespace ui::assets {

namespace {

// Looks as an index, or -1 for a value outside the enumeration.
int look_index(ButtonLook look) {
    // A value outside the three enumerators, for example one cast from an integer, matches no case
    // and falls through to -1.
    switch (look) {
    case ButtonLook::normal: return 0;
    case ButtonLook::hover: return 1;
    case ButtonLook::pressed: return 2;
    }
    return -1;
}

}  // namespace

Bytes start_picture() { return start_picture_bytes(); }
Bytes main_picture() { return main_picture_bytes(); }
Bytes instructions_picture() { return instructions_picture_bytes(); }
Bytes about_picture() { return about_picture_bytes(); }

Bytes launcher_button(int button, ButtonLook look) {
    using Looks = std::array<Bytes (*)(), 3>;
    // The rows are buttons 1 to 4 and the columns are looks in look_index order. The table holds
    // functions, so only the requested image's span is built.
    static constexpr std::array<Looks, 4> images{{
        {launcher_enter_normal_bytes, launcher_enter_hover_bytes, launcher_enter_pressed_bytes},
        {launcher_about_normal_bytes, launcher_about_hover_bytes, launcher_about_pressed_bytes},
        {launcher_author_page_normal_bytes, launcher_author_page_hover_bytes,
         launcher_author_page_pressed_bytes},
        {launcher_forum_normal_bytes, launcher_forum_hover_bytes, launcher_forum_pressed_bytes},
    }};
    const int index = look_index(look);
    // Both the button and the look are checked before indexing. Button 0 or 5, or an out-of-range
    // look, gives an empty span rather than reading outside the table.
    if (button < 1 || button > 4 || index < 0) {
        return {};
    }
    // Buttons are numbered from 1, so about_button (2) selects row 1.
    return images[static_cast<std::size_t>(button - 1)][static_cast<std::size_t>(index)]();
}

// The close button has a single set of three images, so the switch selects the image directly
// without a table.
Bytes close_button(ButtonLook look) {
    switch (look) {
    case ButtonLook::normal: return close_normal_bytes();
    case ButtonLook::hover: return close_hover_bytes();
    case ButtonLook::pressed: return close_pressed_bytes();
    }
    // Reached only by a look outside the enumeration, which gets an empty span, as launcher_button
    // does.
    return {};
}

Bytes trainer_icon() { return trainer_icon_bytes(); }
Bytes clip_window_open() { return clip_window_open_bytes(); }
Bytes clip_write() { return clip_write_bytes(); }
Bytes clip_read() { return clip_read_bytes(); }
Bytes clip_box() { return clip_box_bytes(); }
Bytes clip_restore() { return clip_restore_bytes(); }
Bytes clip_switch_on() { return clip_switch_on_bytes(); }
Bytes clip_switch_off() { return clip_switch_off_bytes(); }
Bytes clip_battle_end() { return clip_battle_end_bytes(); }

}  // namespace ui::assets
