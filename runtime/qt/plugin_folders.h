// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the toolkit loads its plugins from.
//
// Qt adds the program's own folder to its plugin folders when the application
// object is made, and loads window-system, theme, input-method and picture
// plugins from sub-folders there (platforms/, platformthemes/,
// imageformats/, ...), some while the application object is still being
// made. Whoever can write to that folder would run their code in the program.
// The plugin folders stay those of the toolkit's install and those named in
// QT_PLUGIN_PATH by whoever started the program.
#pragma once

namespace rt {

// To be called before the application object is made, while the process has
// one thread.
void keep_program_folder_out_of_plugin_folders();

// To be called once it is made: takes the program's folder out if the toolkit
// added it all the same.
void check_program_folder_out_of_plugin_folders();

}  // namespace rt
