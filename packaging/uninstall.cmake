# SPDX-License-Identifier: GPL-3.0-or-later
# Takes away what the last `cmake --install` of a build folder put in place,
# file by file as its install_manifest.txt lists them, and the trainer's own
# folders that are then empty (share/doc/veldaran3-trainer); folders other
# programs share, such as share/applications, stay.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
#   (cmake --build <build> --target uninstall)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: no install from this build folder (${MANIFEST} is missing)")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(path IN LISTS installed)
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
  cmake_path(GET path PARENT_PATH folder)
  while(folder MATCHES "/veldaran3-trainer(/|$)" AND IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
