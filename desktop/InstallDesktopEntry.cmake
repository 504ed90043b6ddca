# Runs at install time, after the program and the icons: writes the desktop entry with the
# program's final path and brings an existing hicolor icon cache up to date.
# Reads TAZEL_DESKTOP_TEMPLATE, and TAZEL_PROGRAM, TAZEL_APPLICATIONS_DIR and TAZEL_ICON_THEME_DIR
# from DesktopEntryPaths.cmake, which has already refused a path the entry cannot hold.

set(program "${TAZEL_PROGRAM}")

# TryExec is a plain string value: only the backslash needs escaping. Exec is a command line:
# a path with a reserved character goes in double quotes, with ", `, $ and \ escaped inside
# them, and then the backslashes once more for the string value; a % is doubled.
string(REPLACE "\\" "\\\\" TAZEL_TRY_EXEC "${program}")
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" TAZEL_EXEC "${exec}")

# Written straight into the destination, never into the build tree, which the installing user
# may not be able to write (a build made by someone else, or installed from with sudo before).
# Listed in the manifest as file(INSTALL) lists what it copies: the final path, without DESTDIR.
get_filename_component(entry_name "${TAZEL_DESKTOP_TEMPLATE}" NAME_WE)
set(entry "${TAZEL_APPLICATIONS_DIR}/${entry_name}.desktop")
file(READ "${TAZEL_DESKTOP_TEMPLATE}" template)
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
file(CONFIGURE OUTPUT "$ENV{DESTDIR}${entry}" CONTENT "${template}" @ONLY)
file(CHMOD "$ENV{DESTDIR}${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# GTK trusts an icon cache over the directories it indexes, so where the theme has one, it
# must learn of the new icons; a staged install leaves that to whoever installs the stage.
set(theme "${TAZEL_ICON_THEME_DIR}")
if("$ENV{DESTDIR}" STREQUAL "" AND EXISTS "${theme}/icon-theme.cache")
  find_program(TAZEL_ICON_CACHE_TOOL gtk-update-icon-cache)
  if(TAZEL_ICON_CACHE_TOOL)
    message(STATUS "Updating the icon cache: ${theme}")
    execute_process(COMMAND "${TAZEL_ICON_CACHE_TOOL}" --quiet --force --ignore-theme-index "${theme}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(WARNING "gtk-update-icon-cache failed on ${theme}; run it by hand so that the menus show the icon")
    endif()
  else()
    message(WARNING "${theme} has an icon cache but gtk-update-icon-cache is missing; update the cache so that the menus show the icon")
  endif()
endif()
