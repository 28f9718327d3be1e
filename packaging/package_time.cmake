# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE): the moment the
# package's entries are dated at, for cpack, which takes it from its own
# environment.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TRAINER_SOURCE_DATE_EPOCH}")
endif()
