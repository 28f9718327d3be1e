# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the trainer's software-centre description from its template:
#   cmake -DTEMPLATE=<.metainfo.xml.in> -DOUTPUT=<file> -DVERSION=<x.y.z>
#         -DCOMPONENT_ID=<id> -DPROGRAM=<name> [-DSCREENSHOTS_URL=<web folder>]
#         -P metainfo.cmake
# Software centres show screenshots only from a web address (AppStream takes
# no file path), so the two pictures of docs/screenshots are listed only when
# SCREENSHOTS_URL names the web folder that serves them under their own names;
# without it the description has none.
foreach(name TEMPLATE OUTPUT VERSION COMPONENT_ID PROGRAM)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "metainfo.cmake: ${name} is not given")
  endif()
endforeach()

set(TRAINER_COMPONENT_ID ${COMPONENT_ID})
set(TRAINER_PROGRAM ${PROGRAM})
set(PROJECT_VERSION ${VERSION})
set(TRAINER_METAINFO_SCREENSHOTS "")
if(SCREENSHOTS_URL)
  if(NOT SCREENSHOTS_URL MATCHES "^https?://[^ <>&\"]+$")
    message(FATAL_ERROR "metainfo.cmake: SCREENSHOTS_URL is not a web address: ${SCREENSHOTS_URL}")
  endif()
  string(REGEX REPLACE "/+$" "" base "${SCREENSHOTS_URL}")
  # The first is the one software centres show first: the main window, as the
  # README shows it.
  set(TRAINER_METAINFO_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>A party member's statistics, read from the game and locked</caption>
      <image>${base}/main-window-locked.png</image>
    </screenshot>
    <screenshot>
      <caption>The start window</caption>
      <image>${base}/start-window.png</image>
    </screenshot>
  </screenshots>
")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
